// End to end: the built `arcade` on the shipped rescue level with its shipped input scripts.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/RunBinary.h"
#include "support/ScratchFolder.h"
#include "support/Text.h"

namespace {

using nlohmann::json;

class ShippedRescue : public ::testing::Test {
protected:
    ShippedRescue() : folder_("shipped-rescue") {}

    // Plays the script on a fresh store; returns the transcript without frame numbers.
    std::vector<std::string> Play(const std::string& script, std::vector<std::string> args) {
        std::string dumpFile = folder_ / "dump.json";
        args.insert(args.end(),
                    {"--mode", "rescue", "--store", ":memory:", "--dump", dumpFile, "--script",
                     std::string(ARCADE_ASSETS_DIR) + "/rescue/inputs/" + script});
        app_tests::BinaryResult r = app_tests::RunArcadeBinary(args, folder_);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        dump = json::parse(testing_support::ReadText(dumpFile));
        std::vector<std::string> texts;
        for (const std::string& line : app_tests::Lines(r.out))
            texts.push_back(line.substr(line.find("] ") + 2));
        return texts;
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
    static constexpr const char* kLoaded =
        "scene: loaded rescue/scenes/Prison.json (build index 0)";

    support::ScratchFolder folder_;
    json dump;
};

TEST_F(ShippedRescue, TheFreedPrisonersFollowToTheMeetingPointAndTheExitEndsTheGame) {
    std::vector<std::string> texts =
        Play("rescue-win.json", {"--inspect", "/Player", "--inspect", "/Laser", "--inspect",
                                 "/Prisoners/Ana", "--inspect", "/Canvas/HUD/RescueText",
                                 "--inspect", "/Canvas/ExitPicture", "--inspect", "/Ending/Door0"});
    EXPECT_EQ(Count(texts, "console: Ghost IN Attack Range"), 2);  // the ghost, the enemy ball
    EXPECT_EQ(Count(texts, "console: Ragdoll IN Attack Range"), 1);
    EXPECT_EQ(Count(texts, "console: Player Deactivation"), 1);
    EXPECT_EQ(Count(texts, "console: Player In range"), 0);
    EXPECT_EQ(Count(texts, "console: Game Over"), 0);
    EXPECT_EQ(Count(texts, "sound: /GameEnding/ExitAudio win"), 1);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "quit: the game quit");
    EXPECT_LT(dump["frames"].get<int>(), 1100);  // the quit ended the run before the script

    EXPECT_EQ(Component("/Player", "Player")["RescuedPrisoners"], 3);
    EXPECT_EQ(Component("/Canvas/HUD/RescueText", "TextLabel")["text"], "Rescued 3 Hostages");
    EXPECT_EQ(dump["objects"]["/Laser"]["active"], false);
    EXPECT_GT(Component("/Canvas/ExitPicture", "CanvasGroup")["alpha"].get<double>(), 1.0);
    EXPECT_EQ(Component("/Prisoners/Ana", "PrisonerController")["prepareLevelEnding"], true);
    EXPECT_GT(Component("/Prisoners/Ana", "Animator")["parameters"]["Dance"]["count"], 0);
    EXPECT_NEAR(dump["objects"]["/Ending/Door0"]["position"][0].get<double>(), -4.5, 1e-4);
    EXPECT_EQ(dump["errors"], 0);
}

TEST_F(ShippedRescue, TheSentrysViewCatchesTheRunnerAndTheCaughtPictureRestartsTheLevel) {
    Play("rescue-caught-observer.json",
         {"--frames", "420", "--inspect", "/Player", "--inspect", "/Canvas/CaughtPicture"});
    EXPECT_EQ(Component("/Player", "Player")["levelFailed"], true);
    double alpha = Component("/Canvas/CaughtPicture", "CanvasGroup")["alpha"];
    EXPECT_GT(alpha, 0.2);
    EXPECT_LT(alpha, 0.8);  // fading in

    std::vector<std::string> texts = Play("rescue-caught-observer.json", {});
    EXPECT_EQ(Count(texts, "console: Player In range"), 1);
    EXPECT_EQ(Count(texts, "sound: /GameEnding/CaughtAudio game-over"), 1);
    EXPECT_EQ(Count(texts, kLoaded), 2);
    EXPECT_EQ(Count(texts, "console: Player Deactivation"), 0);
    EXPECT_EQ(dump["errors"], 0);
}

TEST_F(ShippedRescue, MissingTheSwitchTheBeamKillsTheRunnerOnEveryStepUntilTheRestart) {
    std::vector<std::string> texts = Play("rescue-caught-laser.json", {});
    EXPECT_EQ(Count(texts, "console: Ragdoll IN Attack Range"), 1);
    EXPECT_EQ(Count(texts, "console: Player Deactivation"), 0);
    EXPECT_EQ(Count(texts, "console: Player In range"), 0);
    EXPECT_EQ(Count(texts, "sound: /GameEnding/CaughtAudio game-over"), 1);
    // One death per physics step in the visible beam, 2 s of them, then the first scene again.
    EXPECT_EQ(Count(texts, "console: Game Over"), 100);
    EXPECT_EQ(Count(texts, kLoaded), 2);
    EXPECT_EQ(dump["errors"], 0);
}

}  // namespace
