// End to end: the built `arcade` on the shipped shooter arena with its shipped input scripts.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/RunBinary.h"
#include "engine/platform/PreferenceStore.h"
#include "support/ScratchFolder.h"
#include "support/Text.h"

namespace {

using nlohmann::json;

class ShippedShooter : public ::testing::Test {
protected:
    ShippedShooter() : folder_("shipped-shooter") {}

    // Plays on the store in the scratch folder; returns the transcript without frame numbers.
    std::vector<std::string> Play(std::vector<std::string> args) {
        std::string dumpFile = folder_ / "dump.json";
        args.insert(args.end(), {"--mode", "shooter", "--store", store(), "--dump", dumpFile});
        app_tests::BinaryResult r = app_tests::RunArcadeBinary(args, folder_);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        dump = json::parse(testing_support::ReadText(dumpFile));
        std::vector<std::string> texts;
        for (const std::string& line : app_tests::Lines(r.out))
            texts.push_back(line.substr(line.find("] ") + 2));
        return texts;
    }
    std::string store() const { return folder_ / "progress.sqlite"; }
    static std::string Script(const std::string& name) {
        return std::string(ARCADE_ASSETS_DIR) + "/shooter/inputs/" + name;
    }
    static long Count(const std::vector<std::string>& texts, const std::string& line) {
        return std::count(texts.begin(), texts.end(), line);
    }
    json Component(const std::string& path, const std::string& type) {
        for (const json& component : dump["objects"][path]["components"])
            if (component["type"] == type) return component;
        ADD_FAILURE() << path << " has no " << type;
        return nullptr;
    }

    support::ScratchFolder folder_;
    json dump;
};

TEST_F(ShippedShooter, TheQuotaOfThreeWinsTheFirstLevelAndNextLeadsToTheSecond) {
    std::vector<std::string> texts =
        Play({"--script", Script("shooter-win.json"), "--frames", "420", "--inspect", "/Shooter",
              "--inspect", "/Canvas/WinView", "--inspect", "/Canvas/HUD/ProgressBar/Fill"});
    EXPECT_EQ(Count(texts, "console: Level content: Level1"), 1);
    EXPECT_EQ(Count(texts, "console: Player killed Ragdoll"), 3);
    EXPECT_EQ(Component("/Shooter", "PlayerController")["playerWin"], true);
    EXPECT_EQ(dump["objects"]["/Canvas/WinView"]["active"], true);
    EXPECT_EQ(dump["errors"], 0);

    texts = Play({"--script", Script("shooter-win.json")});
    EXPECT_EQ(Count(texts, "input: click /Canvas/WinView/NextButton"), 1);
    EXPECT_EQ(Count(texts, "console: Level content: Level2"), 1);
    EXPECT_EQ(dump["store"]["Level"], 2);
    EXPECT_EQ(dump["store"]["Coin"], 36);  // the win screen's 30, then 1 + 5 on closing
    EXPECT_EQ(dump["errors"], 0);
}

TEST_F(ShippedShooter, AShotAtTheHostageLosesAndRetryPlaysTheSameLevel) {
    const std::string hostage = "/Levels/Level1/Hostage";
    Play({"--script", Script("shooter-lose-hostage.json"), "--frames", "150", "--inspect", hostage,
          "--inspect", "/Canvas/LoseView", "--inspect", "/Shooter"});
    EXPECT_EQ(Component(hostage, "Unit")["state"], "Dead");
    EXPECT_EQ(dump["objects"]["/Canvas/LoseView"]["active"], true);
    EXPECT_EQ(Component("/Shooter", "Player")["levelFailed"], true);

    std::vector<std::string> texts = Play({"--script", Script("shooter-lose-hostage.json")});
    EXPECT_EQ(Count(texts, "console: Explosion hit Prisoner"), 1);
    EXPECT_EQ(Count(texts, "input: click /Canvas/LoseView/LoseButton"), 1);
    EXPECT_EQ(Count(texts, "scene: loaded shooter/scenes/Arena.json (build index 0)"), 2);
    EXPECT_EQ(Count(texts, "console: Level content: Level1"), 2);
    EXPECT_EQ(Count(texts, "console: Player killed Ragdoll"), 0);
    EXPECT_EQ(dump["store"]["Level"], 1);
    EXPECT_EQ(dump["errors"], 0);
}

// The later levels bring the allies, the enemy bots and the emitters; they play clean.
TEST_F(ShippedShooter, TheSecondAndThirdLevelsPlayWithTheirEmittersAndBots) {
    for (int level : {2, 3}) {
        engine::PreferenceStore(store()).SetInt("Level", level);
        std::vector<std::string> texts = Play({"--frames", "900"});
        EXPECT_EQ(Count(texts, "console: Level content: Level" + std::to_string(level)), 1);
        EXPECT_EQ(dump["errors"], 0) << "level " << level;
        if (level == 2) {
            EXPECT_EQ(Count(texts, "console: Triggered Blue Bots"), 1);
        } else {
            EXPECT_GE(Count(texts, "console: Explosion"), 3);      // the bombs from above
            EXPECT_GE(Count(texts, "console: Player hurt.."), 1);  // an enemy ball got there
        }
    }
}

}  // namespace
