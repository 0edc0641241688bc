// End to end: the built `arcade` on the shipped race mode with its shipped input scripts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/RunBinary.h"
#include "support/ScratchFolder.h"
#include "support/Text.h"

namespace {

using nlohmann::json;

class ShippedRace : public ::testing::Test {
protected:
    ShippedRace() : folder_("shipped-race") {}

    // Runs and returns the transcript's texts (without frame numbers); fills `dump`.
    std::vector<std::string> Run(std::vector<std::string> args,
                                 const std::vector<std::string>& inspect = {}) {
        std::string dumpFile = folder_ / "dump.json";
        args.insert(args.end(),
                    {"--mode", "race", "--store", folder_ / "progress.sqlite", "--dump", dumpFile});
        for (const std::string& path : inspect) args.insert(args.end(), {"--inspect", path});
        app_tests::BinaryResult r = app_tests::RunArcadeBinary(args, folder_);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, "");
        dump = json::parse(testing_support::ReadText(dumpFile));
        std::vector<std::string> texts;
        for (const std::string& line : app_tests::Lines(r.out))
            texts.push_back(line.substr(line.find("] ") + 2));
        return texts;
    }
    std::vector<std::string> Play(const std::string& script, std::vector<std::string> args = {},
                                  const std::vector<std::string>& inspect = {}) {
        args.insert(args.end(),
                    {"--script", std::string(ARCADE_ASSETS_DIR) + "/race/inputs/" + script});
        return Run(args, inspect);
    }
    static void ExpectInOrder(const std::vector<std::string>& texts,
                              const std::vector<std::string>& expected) {
        auto at = texts.begin();
        for (const std::string& line : expected) {
            at = std::find(at, texts.end(), line);
            ASSERT_NE(at, texts.end()) << "missing, or out of order: " << line;
            ++at;
        }
    }
    static long Count(const std::vector<std::string>& texts, const std::string& line) {
        return std::count(texts.begin(), texts.end(), line);
    }
    json Field(const std::string& path, const std::string& type, const std::string& field) {
        for (const json& component : dump["objects"][path]["components"])
            if (component["type"] == type) return component[field];
        ADD_FAILURE() << path << " has no " << type;
        return nullptr;
    }
    std::string Text(const std::string& path) { return Field(path, "TextLabel", "text"); }

    support::ScratchFolder folder_;
    json dump;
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
    Play("race-win.json", {"--frames", "1450"},
         {board + "/Rank1/Name", board + "/CurrentLevel", board + "/NextLevelText", board + "/Fill",
          board + "/NextLevel/Label", "/GameUI/InGame"});
    EXPECT_EQ(dump["objects"]["/GameUI/InGame"]["active"], false);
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
              board + "/Fill", board + "/NextLevel/Label"});
    EXPECT_EQ(Count(texts, "console: Race won by Player"), 0);
    std::string winner = Text(board + "/Rank1/Name");
    EXPECT_EQ(Count(texts, "console: Race won by " + winner), 1);
    EXPECT_NE(std::find(std::begin(kBotNames), std::end(kBotNames), winner), std::end(kBotNames));
    EXPECT_EQ(Text(board + "/CurrentLevel"), "1");
    EXPECT_EQ(Text(board + "/NextLevelText"), "2");
    EXPECT_EQ(Field(board + "/Fill", "Image", "sprite"), "trophy-lost-grey");
    EXPECT_EQ(Text(board + "/NextLevel/Label"), "Again");

    texts = Run({"--script", std::string(ARCADE_ASSETS_DIR) + "/race/inputs/race-lose.json"});
    ExpectInOrder(
        texts, {"scene: loaded race/scenes/Level1.json (build index 1)",
                "console: Race won by " + winner, "input: click /GameUI/LeaderboradPanel/NextLevel",
                "scene: loaded race/scenes/Level1.json (build index 1)"});
    EXPECT_EQ(dump["store"]["PlayerName"], "Player");
    EXPECT_EQ(dump["store"].contains("Level"), false);
    EXPECT_EQ(dump["errors"], 0);
}

TEST_F(ShippedRace, EachCameraRigOfTheTestSceneTakesOverTheViewInTurn) {
    const std::string script = std::string(ARCADE_ASSETS_DIR) + "/race/inputs/cameras.json";
    auto angle = [&](const std::string& path, int axis) {
        return dump["objects"][path]["rotation"][axis].get<double>();
    };
    // The stick held up and right for 58 frames: 0.4 of 60 degrees a second up, 0.8 of 90 round.
    Run({"--scene", "4", "--script", script, "--frames", "69"}, {"/PovCamera"});
    EXPECT_NEAR(angle("/PovCamera", 0), 360 - 23.2, 0.1);
    EXPECT_NEAR(angle("/PovCamera", 1), 69.6, 0.1);
    // Then the mouse, 2 a frame for 20 frames at 120 a second: the walker turns 80 degrees.
    Run({"--scene", "4", "--script", script, "--frames", "100"}, {"/Walker"});
    EXPECT_NEAR(angle("/Walker", 1), 80, 0.1);
    // Back to the orbit camera, which the wheel brings nearer its target.
    std::vector<std::string> texts =
        Run({"--scene", "4", "--script", script},
            {"/OrbitCamera", "/PovCamera", "/Walker", "/Canvas/Stick", "/Fake Cam Target"});
    EXPECT_EQ(Count(texts, "console: Joystick null"), 0);
    EXPECT_EQ(dump["objects"]["/OrbitCamera"]["active"], true);
    for (const char* other : {"/PovCamera", "/Walker", "/Canvas/Stick"})
        EXPECT_EQ(dump["objects"][other]["active"], false) << other;
    double distance = 0;
    for (int axis = 0; axis < 3; ++axis) {
        double d = dump["objects"]["/OrbitCamera"]["position"][axis].get<double>() -
                   dump["objects"]["/Fake Cam Target"]["position"][axis].get<double>();
        distance += d * d;
    }
    EXPECT_LT(std::sqrt(distance), 8);
    EXPECT_EQ(dump["errors"], 0);
}

}  // namespace
