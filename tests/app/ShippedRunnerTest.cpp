// End to end: the built `arcade` on the shipped runner level with its shipped input scripts.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/RunBinary.h"

namespace {

using nlohmann::json;

class ShippedRunner : public ::testing::Test {
protected:
    ShippedRunner() : folder_("shipped-runner") {}

    // Plays the script on a fresh store; returns the transcript lines and fills `dump`.
    std::vector<std::string> Play(const std::string& script) {
        std::string dumpFile = folder_ / "dump.json";
        app_tests::BinaryResult r = app_tests::RunArcadeBinary(
            {"--store", folder_ / "progress.sqlite", "--script",
             std::string(ARCADE_ASSETS_DIR) + "/runner/inputs/" + script, "--dump", dumpFile,
             "--inspect", "/LevelLabel", "--inspect", "/Canvas/MainMenuView"},
            folder_);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, "");
        dump = json::parse(app_tests::ReadText(dumpFile));
        return app_tests::Lines(r.out);
    }

    // The transcript without frame numbers, so the test reads as the path of the run.
    static std::vector<std::string> Texts(const std::vector<std::string>& lines) {
        std::vector<std::string> texts;
        for (const std::string& line : lines) texts.push_back(line.substr(line.find("] ") + 2));
        return texts;
    }

    static void ExpectInOrder(const std::vector<std::string>& texts, const std::vector<std::string>& expected) {
        auto at = texts.begin();
        for (const std::string& line : expected) {
            at = std::find(at, texts.end(), line);
            ASSERT_NE(at, texts.end()) << "missing, or out of order: " << line;
            ++at;
        }
    }

    std::string LabelText() { return dump["objects"]["/LevelLabel"]["components"][0]["text"]; }

    app_tests::TempFolder folder_;
    json dump;
};

TEST_F(ShippedRunner, MenuPlayWinShowsLevelTwo) {
    std::vector<std::string> texts = Texts(Play("win-level.json"));
    const std::string load = "scene: loaded runner/scenes/Level.json (build index 0)";
    ExpectInOrder(texts, {
                             load,
                             R"(analytics: {"event":"game_started","level":null})",
                             "console: Planks Total Init:3",
                             "input: click /Canvas/MainMenuView/PlayButton",
                             "console: You have clicked the button!",
                             "input: click /Canvas/HUD/WinControl",
                             "console: TOTAL Coins: 30",
                             "input: click /Canvas/WinView/NextButton",
                             "sound: /AudioManager/WinMusic win",
                             "console: TOTAL Coins: 31",
                             "console: SAVED Coins:36",
                             R"(analytics: {"event":"game_finished","score":36.0})",
                             load,
                             "console: Planks Total:3",
                         });
    EXPECT_EQ(std::count(texts.begin(), texts.end(), load), 2);
    EXPECT_EQ(dump["store"], (json{{"Coin", 36}, {"Jewel", 0}, {"Level", 2}, {"Plank", 3}}));
    EXPECT_EQ(LabelText(), "LEVEL 2");
    EXPECT_EQ(dump["objects"]["/Canvas/MainMenuView"]["active"], true);
    EXPECT_EQ(dump["errors"], 0);
}

TEST_F(ShippedRunner, MenuPlayLoseReplaysTheSameLevelAndRReloads) {
    std::vector<std::string> texts = Texts(Play("lose-level.json"));
    const std::string load = "scene: loaded runner/scenes/Level.json (build index 0)";
    ExpectInOrder(texts, {
                             load,
                             "input: click /Canvas/MainMenuView/PlayButton",
                             "input: click /Canvas/HUD/LoseControl",
                             "input: click /Canvas/LoseView/LoseButton",
                             "console: You have clicked the button!",
                             R"(analytics: {"event":"game_finished","score":0.0})",
                             load,
                             load,
                         });
    EXPECT_EQ(std::count(texts.begin(), texts.end(), load), 3);  // start, retry, key R
    EXPECT_EQ(dump["store"], (json{{"Coin", 0}, {"Jewel", 0}, {"Level", 1}, {"Plank", 3}}));
    EXPECT_EQ(LabelText(), "LEVEL 1");
}

}  // namespace
