// End to end: the built `arcade` on the shipped squad battle with its shipped input scripts.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/RunBinary.h"
#include "app/ShippedPlay.h"

namespace {

using nlohmann::json;

// Runs the built binary on the squad battle and checks its output lines and the dump of the latest
// Run. Objects are seen as they stand when a run stops, so the same winning script is cut at
// several frames to follow one battle through its stages. Full runs then cover the retry and the
// cycle of three battles. The last two tests turn to the timeline preview: the pose it shows, and
// the refusal of an object that has no director.
class ShippedSquad : public app_tests::ShippedPlay {
protected:
    ShippedSquad() : ShippedPlay("squad") {}
};

// Frame 1300 lies past the first victory and its banner, so one dump shows both the fallen
// Foreigners of level 1 and the timeline of level 2 switched on.
TEST_F(ShippedSquad, TheFirstBattleEndsWithTheForeignersDownAndTheSecondLevelsTimelineOn) {
    std::vector<std::string> texts =
        Run({"--script", Script("battle-win.json"), "--frames", "1300", "--inspect",
             "/Levels/Level1/Foreigners/Foreigners0", "--inspect",
             "/Levels/Level1/Foreigners/Foreigners0/Torso", "--inspect", "/Levels/Level2/Timeline",
             "--inspect", "/Player", "--inspect", "/Lane/Finish"});
    EXPECT_EQ(Count(texts, "console: BuildTrigger collided with: Player"), 3);
    EXPECT_EQ(Count(texts, "console: Platoon Foreigners all dead"), 1);
    EXPECT_EQ(Count(texts, "console: Triggered Tower/Runner"), 0);  // steered round it
    // Held Left all the way, the runner still meets the finish and stops there.
    EXPECT_EQ(Count(texts, "console: Any-VolumeTrigger collided with: PlayerPlayer State: WALKING"),
              1);
    const float finishZ = dump["objects"]["/Lane/Finish"]["position"][2].get<float>();
    const float runnerZ = dump["objects"]["/Player"]["position"][2].get<float>();
    // The runner must stop short of the finish, but by less than 1.5. With a finish at z 40, say,
    // 38.6 would pass while 40 and 38.5 would fail, as both bounds are strict.
    EXPECT_LT(runnerZ, finishZ);
    EXPECT_GT(runnerZ, finishZ - 1.5f);
    EXPECT_EQ(Component("/Levels/Level1/Foreigners/Foreigners0", "Unit")["state"], "Dead");
    EXPECT_EQ(Component("/Levels/Level1/Foreigners/Foreigners0/Torso", "Rigidbody")["isKinematic"],
              false);
    EXPECT_EQ(dump["objects"]["/Levels/Level2/Timeline"]["active"], true);
    EXPECT_EQ(dump["store"]["Level"], 2);
    EXPECT_EQ(dump["store"]["lastActiveTimelineIndex"], 0);
    EXPECT_EQ(dump["errors"], 0);
}

// Three runs of one script look at the battle before the victory, during the banner and after it.
// Each run starts from the beginning, so the frames are counted from the same point.
TEST_F(ShippedSquad, AWonBattleSaysSoOnScreenBeforeTheNextOneStarts) {
    const std::string sides = "/Canvas/HUD/ProgressBar/Sides";
    const std::vector<std::string> inspect = {"/Canvas/HUD/BattleWon", sides + "/LocalsCount",
                                              sides + "/ForeignersCount",
                                              "/Levels/Level2/Timeline"};
    // The Foreigners are down at frame 1133: the banner, two seconds of it, then level 2.
    Run(WithInspected({"--script", Script("battle-win.json"), "--frames", "1000"}, inspect));
    EXPECT_EQ(dump["objects"]["/Canvas/HUD/BattleWon"]["active"], false);
    // At frame 1000 some Foreigners must still stand; otherwise the missing banner would prove
    // nothing.
    EXPECT_NE(Field(sides + "/ForeignersCount", "TextLabel", "text"), "0");
    // Frame 1180 is 47 frames after the victory, well inside the two seconds of the banner.
    Run(WithInspected({"--script", Script("battle-win.json"), "--frames", "1180"}, inspect));
    EXPECT_EQ(dump["objects"]["/Canvas/HUD/BattleWon"]["active"], true);
    EXPECT_EQ(Field(sides + "/ForeignersCount", "TextLabel", "text"), "0");
    EXPECT_NE(Field(sides + "/LocalsCount", "TextLabel", "text"), "0");
    EXPECT_EQ(dump["objects"]["/Levels/Level2/Timeline"]["active"], false);
    // Level must be absent altogether, not merely 1: the win is not stored while the banner shows.
    // By frame 1300 the first test finds 2 there.
    EXPECT_FALSE(dump["store"].contains("Level"));
    Run(WithInspected({"--script", Script("battle-win.json"), "--frames", "1260"}, inspect));
    EXPECT_EQ(dump["objects"]["/Canvas/HUD/BattleWon"]["active"], false);
    EXPECT_EQ(dump["objects"]["/Levels/Level2/Timeline"]["active"], true);
    EXPECT_EQ(Field(sides + "/ForeignersCount", "TextLabel", "text"), "4");  // level 2's
}

// Frame 420 catches the lose screen. The second run plays the whole script, whose click on
// LoseButton reloads the scene and so brings back the menu's label.
TEST_F(ShippedSquad, TheRunnerInTheTowerLosesTheBattleAndRetryStartsItOver) {
    std::vector<std::string> texts = Run({"--script", Script("battle-lose.json"), "--frames", "420",
                                          "--inspect", "/Canvas/LoseView", "--inspect",
                                          "/Canvas/LoseView/Title", "--inspect", "/LevelLabel"});
    EXPECT_EQ(Count(texts, "console: Triggered Tower/Runner"), 1);
    EXPECT_EQ(dump["objects"]["/Canvas/LoseView"]["active"], true);
    EXPECT_EQ(Field("/Canvas/LoseView/Title", "TextLabel", "text"), "BATTLE LOST");
    EXPECT_EQ(dump["objects"]["/LevelLabel"]["active"], false);  // put away by PLAY

    texts = Run({"--script", Script("battle-lose.json"), "--inspect", "/Canvas/LoseView",
                 "--inspect", "/LevelLabel"});
    EXPECT_EQ(Count(texts, "input: click /Canvas/LoseView/LoseButton"), 1);
    // One load at the start and one from the retry.
    EXPECT_EQ(Count(texts, "scene: loaded squad/scenes/Battle.json (build index 0)"), 2);
    EXPECT_EQ(dump["objects"]["/Canvas/LoseView"]["active"], false);
    EXPECT_EQ(dump["objects"]["/LevelLabel"]["active"], true);  // the menu's again
    // A lost battle need not store a level at all, so a missing key counts as 1. A stored 2 would
    // fail.
    EXPECT_EQ(dump["store"].value("Level", 1), 1);
    EXPECT_EQ(dump["errors"], 0);
}

// Played to its end, the script wins all three battles in one run, which is why the victory line
// is expected three times but the reset only once.
TEST_F(ShippedSquad, TheWholeCycleOfThreeBattlesReloadsTheBattlefield) {
    std::vector<std::string> texts = Run({"--script", Script("battle-win.json")});
    EXPECT_EQ(Count(texts, "console: Platoon Foreigners all dead"), 3);
    EXPECT_EQ(Count(texts, "console: Reseted values. now will LOAD scene again!"), 1);
    EXPECT_EQ(Count(texts, "scene: loaded squad/scenes/Battle.json (build index 0)"), 2);
    // The stored number keeps rising past the last battle: three wins take it from 1 to 4, and the
    // reload does not set it back.
    EXPECT_EQ(dump["store"]["Level"], 4);
    EXPECT_EQ(dump["errors"], 0);
}

// The preview can be asked for by a script or by command line flags. Both ways go through the same
// checks, so they must agree on the pose and on the time.
TEST_F(ShippedSquad, ThePreviewShowsTheLocalsMidwayBetweenTheirFirstTwoFormations) {
    const std::string locals = "/Levels/Level1/Locals/Locals0";
    for (const std::vector<std::string>& way :
         {std::vector<std::string>{"--script", Script("preview-midway.json"), "--inspect", locals},
          std::vector<std::string>{"--preview-timeline", "/Levels/Level1/Timeline", "--at", "4",
                                   "--frames", "3", "--inspect", locals}}) {
        Run(way);
        // Guard ring round (0, 0, 8), idle ring round (4, 0, 14), radius 3: halfway for slot 0.
        const json& at = dump["preview"]["units"][locals];
        // Slot 0 lies on the +x side of its ring, so it moves from (3, 0, 8) to (7, 0, 14).
        // Halfway, x is (3 + 7) / 2 = 5 and z is (8 + 14) / 2 = 11.
        EXPECT_NEAR(at[0].get<double>(), 5, 1e-3);
        EXPECT_NEAR(at[2].get<double>(), 11, 1e-3);
        EXPECT_NEAR(dump["preview"]["at"].get<double>(), 4, 1e-3);
        // Ending the preview put the unit back where it stood.
        EXPECT_NEAR(dump["objects"][locals]["position"][0].get<double>(), -2.25, 0.1);
        // A tolerance of 0.1 is ample to tell the unit's own place at z 0 from the previewed one
        // at z 11.
        EXPECT_NEAR(dump["objects"][locals]["position"][2].get<double>(), 0, 0.1);
    }
}

// The binary is started directly because the test needs its exit code and error text. The object
// /Levels does exist, as the parent of the levels, so what is refused is its lack of a director
// and not a mistyped path.
TEST_F(ShippedSquad, PreviewingAnObjectWithoutADirectorIsBadInput) {
    app_tests::BinaryResult r =
        app_tests::RunArcadeBinary({"--mode", "squad", "--store", ":memory:", "--preview-timeline",
                                    "/Levels", "--frames", "2"},
                                   folder_);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("--preview-timeline: no object /Levels with a PlayableDirector"),
              std::string::npos)
        << r.err;
}

}  // namespace
