// End to end: the built `arcade` on the runner's destructibles and ray-tool levels with their
// shipped input scripts.
#include <gtest/gtest.h>

#include "app/ShippedPlay.h"

namespace {

using nlohmann::json;

constexpr int kDestructibles = 3, kRayTool = 4;  // the runner's build list

class ShippedRunnerContent : public app_tests::ShippedPlay {
protected:
    ShippedRunnerContent() : ShippedPlay("runner") {}

    bool Gone(const std::string& path) { return dump["objects"][path].is_null(); }
    bool Shown(const std::string& path) { return dump["objects"][path]["active"] == true; }
};

TEST_F(ShippedRunnerContent, DestructiblesCutTheLogWearTheWallsAndTreesAndBreakTheRest) {
    std::vector<std::string> texts =
        Texts(Play("destructibles-run.json", kDestructibles,
                   {"/Log", "/Cylinder", "/Wall1", "/Wall2", "/Tree1", "/Tree2", "/Gate",
                    "/Barrel1", "/Jar1", "/Jar2", "/WallBroken", "/TreeBroken", "/GateBroken",
                    "/JarShards", "/GameManager", "/Canvas/WinView"}));
    const std::string grind = "console: PlayerSaw collided with wall";
    const std::string praise = "console: ShowFeedbackTextGeneric called";
    ExpectInOrder(texts,
                  {
                      "scene: loaded runner/scenes/Destructibles.json (build index 3)",
                      "input: click /Canvas/MainMenuView/PlayButton",
                      // The first wall takes four damage steps, the fifth breaks it.
                      "sound: /AudioManager/WallHit wall-hit", "console: Play SFX Desturtion/Saw",
                      grind, praise, grind, praise, grind, praise, grind, praise, grind,
                      "console: Destroyed!", "console: Remaining tasks in mission: 1",
                      "console: Wall object collided with: Saw Player State: WALKING",
                      // Every later wall gives way at its first step.
                      "sound: /AudioManager/WallHit wall-hit", grind, "console: Destroyed!",
                      "console: Mission 1  Complete",
                      "sound: /Barrel1 hit",  // the gate is down; its barrels burst
                      grind, "console: Tree object collided with: Saw Player State: WALKING", grind,
                      "console: Mission 4  Complete",
                      "console: TOTAL Coins: 30",  // the win screen, after the finish
                  });
    EXPECT_EQ(Count(texts, grind), 8);
    EXPECT_EQ(Count(texts, praise), 4);
    EXPECT_EQ(Field("/GameManager", "GameManager", "clearedTasks"),
              json::array({0, 2, 0, 0, 2, 0, 0, 0, 0, 0}));
    // Steered one unit right of the middle, the saw cut the log (half-length 3) at x = 1: the
    // right piece is 2 long.
    EXPECT_TRUE(Gone("/Log"));
    EXPECT_NEAR(dump["objects"]["/Cylinder"]["scale"][1].get<float>(), 1.0f, 0.01f);
    for (const char* whole :
         {"/Wall1", "/Wall2", "/Tree1", "/Tree2", "/Gate", "/Barrel1", "/Jar1", "/Jar2"})
        EXPECT_TRUE(Gone(whole)) << whole;
    for (const char* broken : {"/WallBroken", "/TreeBroken", "/GateBroken", "/JarShards"})
        EXPECT_TRUE(Shown(broken)) << broken;
    EXPECT_TRUE(Shown("/Canvas/WinView"));
    EXPECT_EQ(dump["errors"], 0);
}

TEST_F(ShippedRunnerContent, RayToolFillsTheGridRowByRowToTheWin) {
    std::vector<std::string> texts = Texts(Play(
        "ray-tool-fill.json", kRayTool,
        {"/Grid/0", "/Grid/7", "/Grid/15", "/GameManager", "/Dropper/Guide", "/Canvas/WinView"}));
    // Right along row 0, back along row 1, right along row 2, then the one cell of row 3.
    const int order[] = {0, 1, 2, 3, 4, 9, 8, 7, 6, 5, 10, 11, 12, 13, 14, 15};
    std::vector<std::string> expected = {"scene: loaded runner/scenes/RayTool.json (build index 4)",
                                         "input: click /Canvas/MainMenuView/PlayButton"};
    for (int index : order)
        expected.push_back("console: =========== Raycast Hit: CylinderPlaceholder =========== [" +
                           std::to_string(index / 5) + "][" + std::to_string(index % 5) + "] " +
                           std::to_string(index));
    expected.push_back("console: Mission 6  Complete");
    expected.push_back("console: TOTAL Coins: 30");
    ExpectInOrder(texts, expected);
    EXPECT_EQ(Count(texts, "console: ShowFeedbackTextGeneric called"), 16);
    EXPECT_EQ(Count(texts, "sound: /AudioManager/Pickup pickup"), 16);
    EXPECT_EQ(Field("/GameManager", "GameManager", "clearedTasks")[6], 16);
    for (const char* placeholder : {"/Grid/0", "/Grid/7", "/Grid/15"}) {
        EXPECT_EQ(dump["objects"][placeholder]["tag"], "red") << placeholder;
        EXPECT_EQ(Field(placeholder, "MeshRenderer", "color"), json::array({0.0, 1.0, 0.0, 1.0}));
    }
    // The dropper's hexagon.
    EXPECT_EQ(Field("/Dropper/Guide", "LineRenderer", "points").size(), 6u);
    EXPECT_EQ(Field("/Dropper/Guide", "LineRenderer", "loop"), true);
    EXPECT_TRUE(Shown("/Canvas/WinView"));
    EXPECT_EQ(dump["errors"], 0);
}

}  // namespace
