// End to end: the built `arcade` on the shipped race mode with its shipped input scripts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/RunBinary.h"
#include "app/ShippedPlay.h"

namespace {

using nlohmann::json;

// Drives the race mode from menu to results, and its camera test scene, then judges each run by
// the order of its transcript lines and by the dump taken at its end. A state in the middle of a
// script is reached by cutting the run short with --frames. Each run replaces `dump`, so checks on
// one run must come before the next starts, and an object can be checked only if that run
// inspected it. Runs within one test share the store file in the fixture's folder.
class ShippedRace : public app_tests::ShippedPlay {
protected:
    ShippedRace() : ShippedPlay("race") {}

    // Hides the base Play, which takes a build index: no --scene is passed here, so the run begins
    // at the mode's own start, the menu in the winning script.
    std::vector<std::string> Play(const std::string& script, std::vector<std::string> args = {},
                                  const std::vector<std::string>& inspect = {}) {
        args.insert(args.end(), {"--script", Script(script)});
        return Run(WithInspected(args, inspect));
    }
    // Reads canvas labels only; the world's label is a TextLabel3D and goes through Field. A
    // missing component is reported by Component, then the null fails to convert to a string and
    // throws.
    std::string Text(const std::string& path) { return Field(path, "TextLabel", "text"); }
};

const char* kBoard = "/GameUI/LeaderboradPanel";
const std::string kBotNames[] = {"Tobrin", "Kelvo", "Marel", "Doruv", "Selwyn"};

TEST_F(ShippedRace, ANamedPlayerWinsTheFirstRaceAndGoesOnToTheSecondLevel) {
    std::vector<std::string> texts = Play("race-win.json", {}, {"/LevelLabel"});
    ExpectInOrder(
        texts,
        {"scene: loaded race/scenes/Menu.json (build index 0)", "input: click /Menu/NameField",
         "input: click /Menu/StartButton", "scene: loaded race/scenes/Level1.json (build index 1)",
         "console: Race won by Ada", "input: click /GameUI/LeaderboradPanel/NextLevel",
         "scene: loaded race/scenes/Level2.json (build index 2)"});
    EXPECT_EQ(dump["store"]["Level"], 2);
    EXPECT_EQ(dump["store"]["PlayerName"], "Ada");
    EXPECT_EQ(dump["store"]["FirstTime"], 1);
    EXPECT_EQ(Field("/LevelLabel", "TextLabel3D", "text"), "LEVEL 2");
    EXPECT_EQ(dump["errors"], 0);
}

TEST_F(ShippedRace, TheWinnersLeaderboardShowsThePlacesTheLevelPlayedAndTheOrangeSprite) {
    std::string board = kBoard;
    // Stops while the results are still up; the whole script would click NextLevel and load
    // Level2.
    Play("race-win.json", {"--frames", "1450"},
         {board + "/Rank1/Name", board + "/CurrentLevel", board + "/NextLevelText", board + "/Fill",
          board + "/NextLevel/Label", board + "/Lost", "/GameUI/InGame", "/LevelLabel"});
    // An object that was not inspected reads as null, which equals neither true nor false, so a
    // mistyped path fails here instead of passing.
    EXPECT_EQ(dump["objects"]["/GameUI/InGame"]["active"], false);
    // The world's level label, gone since GO, does not show through the results.
    EXPECT_EQ(dump["objects"]["/LevelLabel"]["active"], false);
    EXPECT_EQ(dump["objects"][board + "/NextLevelText"]["active"], true);
    EXPECT_EQ(dump["objects"][board + "/Lost"]["active"], false);
    EXPECT_EQ(Text(board + "/Rank1/Name"), "Ada");
    EXPECT_EQ(Text(board + "/CurrentLevel"), "1");
    EXPECT_EQ(Text(board + "/NextLevelText"), "2");
    EXPECT_EQ(Field(board + "/Fill", "Image", "sprite"), "trophy-amber");
    EXPECT_EQ(Text(board + "/NextLevel/Label"), "NEXT");
}

TEST_F(ShippedRace, ABotWinsWhileThePlayerWalksAndAgainRunsTheSameRaceOnceMore) {
    std::string board = kBoard;
    std::vector<std::string> texts =
        Play("race-lose.json", {"--frames", "2030"},
             {board + "/Rank1/Name", board + "/CurrentLevel", board + "/NextLevelText",
              board + "/Fill", board + "/NextLevel/Label", board + "/Lost"});
    EXPECT_EQ(Count(texts, "console: Race won by Player"), 0);
    // The winner is taken from the board, not fixed in the test, and then has to match the console
    // line and one of the bots' names.
    std::string winner = Text(board + "/Rank1/Name");
    EXPECT_EQ(Count(texts, "console: Race won by " + winner), 1);
    EXPECT_NE(std::find(std::begin(kBotNames), std::end(kBotNames), winner), std::end(kBotNames));
    EXPECT_EQ(Text(board + "/CurrentLevel"), "1");
    // The label's text is filled in even though the object itself is inactive, as checked next.
    EXPECT_EQ(Text(board + "/NextLevelText"), "2");
    // ... but no next level shows: the race is lost, not passed.
    EXPECT_EQ(dump["objects"][board + "/NextLevelText"]["active"], false);
    EXPECT_EQ(dump["objects"][board + "/Lost"]["active"], true);
    EXPECT_EQ(Field(board + "/Fill", "Image", "sprite"), "trophy-lost-grey");
    EXPECT_EQ(Text(board + "/NextLevel/Label"), "Again");

    // Without --frames the script runs on to the click on Again. The winner's name comes from the
    // run above, so both runs must play out alike.
    texts = Run({"--script", Script("race-lose.json")});
    // The search moves past each match, so the second Level1 line needs a second load.
    ExpectInOrder(
        texts, {"scene: loaded race/scenes/Level1.json (build index 1)",
                "console: Race won by " + winner, "input: click /GameUI/LeaderboradPanel/NextLevel",
                "scene: loaded race/scenes/Level1.json (build index 1)"});
    EXPECT_EQ(dump["store"]["PlayerName"], "Player");
    // Uses contains because operator[] would add a null entry for a missing key.
    EXPECT_EQ(dump["store"].contains("Level"), false);
    EXPECT_EQ(dump["errors"], 0);
}

TEST_F(ShippedRace, TheStandingsTakeOverFromTheLevelsLabelAtGo) {
    const std::string places = "/GameUI/InGame/Places";
    // The race scene loads at frame 30; GO comes three seconds on.
    for (auto [frames, shown] : {std::pair{"200", false}, std::pair{"225", true}}) {
        // At 60 frames a second GO falls at about 30 + 180 = 210, so 200 is just before it and 225
        // just after.
        Play("race-win.json", {"--frames", frames}, {places, "/GameUI/Count", "/LevelLabel"});
        EXPECT_EQ(dump["objects"][places]["active"], shown) << frames;
        // The level's label over the start line is the countdown's.
        EXPECT_EQ(dump["objects"]["/LevelLabel"]["active"], !shown) << frames;
        EXPECT_EQ(Text("/GameUI/Count"), shown ? "GO" : "1") << frames;
    }
}

TEST_F(ShippedRace, EachCameraRigOfTheTestSceneTakesOverTheViewInTurn) {
    const std::string script = std::string(ARCADE_ASSETS_DIR) + "/race/inputs/cameras.json";
    auto angle = [&](const std::string& path, int axis) {
        return dump["objects"][path]["rotation"][axis].get<double>();
    };
    // The stick held up and right for 58 frames: 0.4 of 60 degrees a second up, 0.8 of 90 round.
    Run(WithInspected({"--scene", "4", "--script", script, "--frames", "69"}, {"/PovCamera"}));
    // Looking up lowers the angle, which the dump gives within 0 to 360: 0.4 * 60 * 58 / 60 = 23.2
    // degrees below 360.
    EXPECT_NEAR(angle("/PovCamera", 0), 360 - 23.2, 0.1);
    EXPECT_NEAR(angle("/PovCamera", 1), 69.6, 0.1);
    // Then the mouse, 2 a frame for 20 frames at 120 a second: the walker turns 80 degrees.
    Run(WithInspected({"--scene", "4", "--script", script, "--frames", "100"}, {"/Walker"}));
    // 2 * 20 frames * 120 / 60 = 80.
    EXPECT_NEAR(angle("/Walker", 1), 80, 0.1);
    // Back to the orbit camera, which the wheel brings nearer its target.
    std::vector<std::string> texts = Run(WithInspected(
        {"--scene", "4", "--script", script},
        {"/OrbitCamera", "/PovCamera", "/Walker", "/Canvas/Stick", "/Fake Cam Target"}));
    EXPECT_EQ(Count(texts, "console: Joystick null"), 0);
    EXPECT_EQ(dump["objects"]["/OrbitCamera"]["active"], true);
    // The rigs share one view, so those used earlier must be off, along with the stick.
    for (const char* other : {"/PovCamera", "/Walker", "/Canvas/Stick"})
        EXPECT_EQ(dump["objects"][other]["active"], false) << other;
    double distance = 0;
    for (int axis = 0; axis < 3; ++axis) {
        double d = dump["objects"]["/OrbitCamera"]["position"][axis].get<double>() -
                   dump["objects"]["/Fake Cam Target"]["position"][axis].get<double>();
        distance += d * d;
    }
    // Straight-line distance over the three axes; only an upper bound is checked, as the wheel
    // brings the camera closer.
    EXPECT_LT(std::sqrt(distance), 8);
    EXPECT_EQ(dump["errors"], 0);
}

}  // namespace
