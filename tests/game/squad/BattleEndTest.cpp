// How a battle's end reaches the screen: the sides' counts, the defeat at once and the end of
// the battle later, and the banner that puts itself away.
#include <gtest/gtest.h>

#include "game/squad/SquadScene.h"

namespace {

using namespace squad_test;

json Show(const std::string& path) {
    return json::array({{{"target", path}, {"method", "SetActive"}, {"arg", true}}});
}

json Hidden(json node) {
    node["active"] = false;
    return node;
}

class BattleEndTest : public SquadFixture {
protected:
    void SetUp() override {
        json units = json::array({UnitAt("F0", "Foreigners", {-3, 0, 0}, "/Templates/Foreigners"),
                                  UnitAt("F1", "Foreigners", {3, 0, 0}, "/Templates/Foreigners")});
        LoadBattle(
            {Node("Foreigners",
                  {{{"type", "Platoon"}, {"units", {"/Foreigners/F0", "/Foreigners/F1"}}}}, units),
             Node(
                 "Battle",
                 {{{"type", "PlatoonDefeat"},
                   {"platoon", "/Foreigners"},
                   {"battleOverDelay", 2},
                   {"OnAllDead", Show("/Banner")},
                   {"OnBattleOver", Show("/NextBattle")}},
                  {{"type", "PlatoonCount"}, {"platoon", "/Foreigners"}, {"countText", "/Count"}}}),
             Node("Count", {{{"type", "TextLabel"}}}),
             Hidden(Node("Banner", {{{"type", "BattleBanner"}, {"seconds", 1.5}}})),
             Hidden(Node("NextBattle", json::array()))});
    }
};

TEST_F(BattleEndTest, TheCountFollowsTheFallenAndTheLastOneEndsTheBattleLater) {
    EXPECT_EQ(Text("/Count"), "2");
    UnitAtPath("/Foreigners/F0").Die();
    Step();
    EXPECT_EQ(Text("/Count"), "1");
    EXPECT_FALSE(Object("/Banner").activeSelf());

    UnitAtPath("/Foreigners/F1").Die();
    Step();
    EXPECT_EQ(Text("/Count"), "0");
    EXPECT_TRUE(Object("/Banner").activeSelf());
    EXPECT_FALSE(Object("/NextBattle").activeSelf());
    EXPECT_TRUE(ConsoleHas("Platoon Foreigners all dead"));

    StepSeconds(1.4f);
    EXPECT_TRUE(Object("/Banner").activeSelf());
    StepSeconds(0.2f);
    EXPECT_FALSE(Object("/Banner").activeSelf());  // its own 1.5 s
    EXPECT_FALSE(Object("/NextBattle").activeSelf());
    StepSeconds(0.5f);
    EXPECT_TRUE(Object("/NextBattle").activeSelf());  // the defeat's 2 s

    // Once: the battle does not end again.
    Object("/NextBattle").SetActive(false);
    StepSeconds(3);
    EXPECT_FALSE(Object("/NextBattle").activeSelf());
    EXPECT_FALSE(Object("/Banner").activeSelf());
    EXPECT_EQ(ConsoleCount("Platoon Foreigners all dead"), 1);
}

}  // namespace
