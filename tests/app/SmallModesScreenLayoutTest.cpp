// The shipped scripts of the rings, squad, race, colour-stack and playground modes as a player
// sees them: at key frames no HUD panel covers what the player watches, and world labels stay
// on the screen and clear of the panels (on menus and result screens too).
#include <gtest/gtest.h>

#include <sstream>

#include "app/Arcade.h"
#include "app/ScreenLayout.h"
#include "engine/runtime/Engine.h"

namespace app_tests {
namespace {

const std::vector<std::string> kClear;

struct ScriptCase {
    const char* script;
    int scene;
    std::vector<KeyFrame> frames;
};

class SmallModesScreenLayout : public ::testing::Test {
protected:
    void ExpectClear(const std::string& mode, const std::vector<ScriptCase>& cases) {
        for (const ScriptCase& c : cases)
            EXPECT_EQ(player_.Faults(mode, c.scene, c.script, c.frames), kClear) << c.script;
    }

    LayoutPlayer player_;
};

TEST_F(SmallModesScreenLayout, Rings) {
    // The ball waiting to be fired is what the player aims with; the complete and failure
    // panels have none.
    ExpectClear("rings", {{"rings-win.json", 0,
                           Joined({EveryFrames(5, 420, 15, "/Shooter"), {{600, "/Shooter"}}})},
                          {"rings-fail.json", 0,
                           Joined({EveryFrames(5, 245, 15, "/Shooter"), {{320, ""}, {360, ""}}})},
                          {"", 1, EveryFrames(30, 300, 90, "/Spout")}});
}

TEST_F(SmallModesScreenLayout, Squad) {
    // The runner in its lane to the finish, the first battle and its banner; the crash and the
    // lose screen.
    ExpectClear("squad", {{"battle-win.json", 0,
                           Joined({{{3, ""}}, EveryFrames(12, 1260, 12, "/Player"), {{1180, ""}}})},
                          {"battle-lose.json", 0,
                           Joined({EveryFrames(12, 330, 12, "/Player"), {{420, ""}, {480, ""}}})}});
}

TEST_F(SmallModesScreenLayout, Race) {
    // The menu's racers clear of the name field; the player (its object named as the player
    // is) through the countdown and the race; the results; the next level's countdown.
    std::vector<KeyFrame> menu;
    for (const char* racer : {"/Racer0", "/Racer1", "/Racer2", "/Racer3"})
        menu.push_back({28, racer});
    ExpectClear("race", {{"race-win.json", 0,
                          Joined({menu,
                                  EveryFrames(40, 1400, 20, "/Racers/Ada"),
                                  {{1450, ""}},
                                  EveryFrames(1480, 1500, 20, "/Racers/Ada")})},
                         {"race-lose.json", 0,
                          Joined({EveryFrames(40, 1960, 40, "/Racers/Player"), {{2030, ""}}})}});
}

TEST_F(SmallModesScreenLayout, ColourStack) {
    // The runner and everything stacked on it, the first pickup risen above the rest too, up
    // to the finish (level 1's at frame 610, level 3's at 760); then the result screen.
    ExpectClear("colorstack",
                {{"level1-run.json", 0, Joined({EveryFrames(5, 600, 5, "/Runner"), {{640, ""}}})},
                 {"level3-run.json", 2, Joined({EveryFrames(5, 750, 5, "/Runner"), {{850, ""}}})},
                 {"restart.json", 0, EveryFrames(5, 150, 5, "/Runner")}});
}

TEST_F(SmallModesScreenLayout, Playground) {
    ExpectClear("playground", {{"lights-walk.json", 0, EveryFrames(10, 480, 20, "/Player")},
                               {"platforms-loop.json", 1, EveryFrames(10, 600, 50, "")},
                               {"sea-float.json", 2, EveryFrames(10, 600, 50, "/Floaters")},
                               {"touch-drag.json", 3, EveryFrames(10, 320, 20, "/Cans")},
                               {"rope-swing.json", 4, EveryFrames(10, 420, 20, "/Swinger")},
                               {"swipes-draw.json", 5, EveryFrames(10, 160, 30, "")},
                               {"helicopter-stop.json", 6, EveryFrames(10, 420, 20, "/Player")},
                               {"walker-talk.json", 7, EveryFrames(10, 600, 20, "/Player")},
                               {"phone-answer.json", 8, EveryFrames(5, 320, 15, "/Caller")}});
}

// The phone's four buttons stand apart, not edge to edge: a finger meant for one never lands on
// the next.
TEST(PhoneButtons, StandApart) {
    constexpr float kGap = 8;  // pixels
    arcade::ArcadeOptions options;
    options.mode = "playground";
    options.scene = 8;
    options.store = ":memory:";
    options.quiet = true;
    std::ostringstream out, err;
    arcade::ArcadeSession session(options, out, err);
    session.Step(options.frameTime);
    engine::Engine& engine = session.engine();
    std::vector<ScreenRect> buttons;
    for (const ScreenRect& panel : VisiblePanels(*engine.activeScene(), engine.screen))
        for (const char* name :
             {"/Canvas/PickUp", "/Canvas/Answer", "/Canvas/PutDown", "/Canvas/HangUp"})
            if (panel.name == name) buttons.push_back(panel);
    ASSERT_EQ(buttons.size(), 4u);
    for (const ScreenRect& a : buttons)
        for (const ScreenRect& b : buttons) {
            if (&a == &b) continue;
            const ScreenRect grown{a.name, a.min - engine::Vector2(kGap),
                                   a.max + engine::Vector2(kGap)};
            EXPECT_FALSE(grown.Overlaps(b)) << a.name << " and " << b.name;
        }
}

}  // namespace
}  // namespace app_tests
