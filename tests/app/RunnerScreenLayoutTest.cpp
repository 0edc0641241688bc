// The runner's shipped scripts as a player sees them: through every stretch of play no HUD panel
// covers the runner, and the world's labels stay on the screen and clear of the panels, on the
// menus, the result screens and the pause screen too.
#include <gtest/gtest.h>

#include "app/ScreenLayout.h"
#include "support/ScratchFolder.h"
#include "support/Text.h"

namespace app_tests {
namespace {

const std::string kRunner = "/Player/Model";
const std::vector<std::string> kClear;

struct ScriptCase {
    const char* script;
    int scene;
    std::vector<KeyFrame> frames;
};

class RunnerScreenLayout : public ::testing::Test {
protected:
    LayoutPlayer player_;
};

TEST_F(RunnerScreenLayout, LevelOneWonAndTheNextLevelsMenu) {
    // The menu, the run to the finish (where the runner dances from about frame 1500), the win
    // screen, the next level's menu.
    EXPECT_EQ(
        player_.Faults(
            "runner", 0, "levels-win.json",
            Joined({{{3, ""}}, EveryFrames(10, 1490, 10, kRunner), {{1680, ""}, {1950, ""}}})),
        kClear);
}

TEST_F(RunnerScreenLayout, LevelOneLostAndTheOtherLevels) {
    for (const ScriptCase& c : {
             ScriptCase{"levels-lose-obstacle.json", 0,
                        Joined({EveryFrames(10, 270, 10, kRunner), {{340, ""}}})},
             ScriptCase{"levels-lose-crates.json", 0,
                        Joined({EveryFrames(10, 1080, 10, kRunner), {{1200, ""}}})},
             ScriptCase{"test-level-run.json", 1, EveryFrames(10, 1150, 20, kRunner)},
             ScriptCase{"destructibles-run.json", 3,
                        Joined({{{3, ""}}, EveryFrames(10, 1000, 10, kRunner)})},
             // The dropper's claw is its player; the win screen from about frame 550.
             ScriptCase{
                 "ray-tool-fill.json", 4,
                 Joined({{{3, ""}}, EveryFrames(10, 540, 10, "/Dropper/Claw"), {{600, ""}}})},
         })
        EXPECT_EQ(player_.Faults("runner", c.scene, c.script, c.frames), kClear) << c.script;
}

// Headless, the daily check finds no connection; the shop and the level reward open all the same.
TEST_F(RunnerScreenLayout, TheMenusCards) {
    EXPECT_EQ(
        player_.Faults("runner", 0, "shop-buy.json", {{45, ""}, {65, ""}, {75, ""}, {85, ""}}),
        kClear);
}

TEST_F(RunnerScreenLayout, ThePauseScreen) {
    support::ScratchFolder folder("runner-pause");
    std::string script = folder / "pause.json";
    testing_support::WriteText(script, R"({"frames": 60, "events": [
        {"frame": 5, "click": "/Canvas/MainMenuView/PlayButton"},
        {"frame": 30, "click": "/Canvas/HUD/PauseButton"}]})");
    for (int scene : {0, 3, 4})
        EXPECT_EQ(player_.Faults("runner", scene, script, {{40, ""}}), kClear) << "scene " << scene;
}

}  // namespace
}  // namespace app_tests
