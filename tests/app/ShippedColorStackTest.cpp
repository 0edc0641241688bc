// End to end: the built `arcade` on the colour-stack mode with its shipped input scripts.
#include <gtest/gtest.h>

#include "app/ShippedPlay.h"
#include "support/CaseName.h"

namespace {

using nlohmann::json;

// Runs the colour-stack levels in the built binary and checks each run twice: the transcript for
// what happened and in what order, the dump for the state the objects ended in. Play fills the
// dump as a side effect, so checks on it come after the call and speak of the latest run only. The
// tests share this one list of inspected paths, so a check on a further object needs its path
// added here.
const std::vector<std::string> kInspected = {"/Runner",
                                             "/Runner/StackPoint",
                                             "/Canvas/HUD/LevelText",
                                             "/Canvas/HUD/HintText",
                                             "/Canvas/ResultView",
                                             "/Canvas/ResultView/StackText"};

class ShippedColorStack : public app_tests::ShippedPlay {
protected:
    ShippedColorStack() : ShippedPlay("colorstack") {}
};

struct LevelCase {
    const char* name;
    const char* script;
    // Build index, counted from 0 while the level files count from 1: scene 1 loads Level2.json.
    int scene;
    int pickups;  // every one the level has
    float finishZ;
};

class ShippedColorStackLevels : public ShippedColorStack,
                                public testing::WithParamInterface<LevelCase> {};

// Each level's script holds the screen from the first touch, steers into every row of pickups
// and runs over the finish, where the result shows the whole stack.
TEST_P(ShippedColorStackLevels, TheRunStacksEveryPickupAndStopsAtTheFinish) {
    const LevelCase& c = GetParam();
    // Play keeps the frame number on each line; Texts cuts it off so that whole lines can be
    // compared.
    std::vector<std::string> texts = Texts(Play(c.script, c.scene, kInspected));
    std::string stacked = "console: Finish: " + std::to_string(c.pickups) + " pickups stacked";
    // Other lines may stand between these, so this shows only that at least one pickup came before
    // the finish. The exact number is counted next.
    ExpectInOrder(texts, {"scene: loaded colorstack/scenes/Level" + std::to_string(c.scene + 1) +
                              ".json (build index " + std::to_string(c.scene) + ")",
                          "console: Ground", "console: Pickup", stacked, "console: Finish"});
    EXPECT_EQ(Count(texts, "console: Pickup"), c.pickups);
    EXPECT_EQ(dump["objects"]["/Runner/StackPoint"]["children"], c.pickups);
    EXPECT_EQ(Field("/Canvas/ResultView/StackText", "TextLabel", "text"),
              std::to_string(c.pickups));
    EXPECT_EQ(dump["objects"]["/Canvas/ResultView"]["active"], true);
    EXPECT_EQ(dump["objects"]["/Canvas/HUD/HintText"]["active"], false);
    // Stopped for good at the line.
    EXPECT_EQ(Field("/Runner", "PlayerControllerStackColor", "isPlaying"), true);
    // Components are picked by position here, so reordering those of the runner in the scene moves
    // this check to another one. isPlaying stays true past the finish and cannot show the stop.
    EXPECT_EQ(dump["objects"]["/Runner"]["components"][2]["enabled"], false);
    EXPECT_NEAR(dump["objects"]["/Runner"]["position"][2].get<float>(), c.finishZ, 1.0f);
    EXPECT_EQ(dump["errors"], 0);
}

// Level 1 is not among the cases: its script clicks on to level 2, so its dump no longer shows the
// finished level.
INSTANTIATE_TEST_SUITE_P(Shipped, ShippedColorStackLevels,
                         testing::Values(LevelCase{"Level2", "level2-run.json", 1, 24, 80},
                                         LevelCase{"Level3", "level3-run.json", 2, 34, 100}),
                         testing_support::CaseName());

TEST_F(ShippedColorStack, LevelOneToTheFinishAndOnToLevelTwo) {
    std::vector<std::string> texts = Texts(Play("level1-run.json", 0, kInspected));
    ExpectInOrder(
        texts, {"scene: loaded colorstack/scenes/Level1.json (build index 0)", "console: Pickup",
                "console: Finish: 18 pickups stacked", "input: click /Canvas/ResultView/NextButton",
                "scene: loaded colorstack/scenes/Level2.json (build index 1)"});
    // The dump already belongs to level 2, so the 18 pickups of level 1 can be checked in the
    // transcript alone.
    EXPECT_EQ(Count(texts, "console: Pickup"), 18);
    // Level 2, waiting for its first touch.
    EXPECT_EQ(Field("/Canvas/HUD/LevelText", "TextLabel", "text"), "LEVEL 2");
    EXPECT_EQ(Field("/Runner", "PlayerControllerStackColor", "isPlaying"), false);
    EXPECT_EQ(dump["objects"]["/Runner/StackPoint"]["children"], 0);
    EXPECT_EQ(dump["store"], json::object());  // the mode saves nothing
    EXPECT_EQ(dump["errors"], 0);
}

TEST_F(ShippedColorStack, RStartsTheLevelAgain) {
    std::vector<std::string> texts = Texts(Play("restart.json", 0, kInspected));
    const std::string load = "scene: loaded colorstack/scenes/Level1.json (build index 0)";
    // Each search starts after the line found before, so the second load has to be a later line
    // than the first.
    ExpectInOrder(texts, {load, "console: Pickup", load});  // R came after the first pickup
    EXPECT_EQ(Count(texts, load), 2);
    EXPECT_EQ(dump["objects"]["/Runner/StackPoint"]["children"], 0);
    EXPECT_EQ(Field("/Runner", "PlayerControllerStackColor", "isPlaying"), false);
    // Compared exactly, without a tolerance: the reloaded runner must not have moved at all.
    EXPECT_EQ(dump["objects"]["/Runner"]["position"], json::array({0.0, 0.0, 0.0}));
    EXPECT_EQ(dump["objects"]["/Canvas/HUD/HintText"]["active"], true);
}

}  // namespace
