// End to end: the built `arcade` on the shipped rescue level with its shipped input scripts.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/RunBinary.h"
#include "app/ShippedPlay.h"

namespace {

using nlohmann::json;

class ShippedRescue : public app_tests::ShippedPlay {
protected:
    ShippedRescue() : ShippedPlay("rescue") {}

    // Plays the script on a fresh store; returns the transcript without frame numbers.
    std::vector<std::string> Play(const std::string& script, std::vector<std::string> args) {
        args.insert(args.end(), {"--store", ":memory:", "--script", Script(script)});
        return Run(args);
    }
    static constexpr const char* kLoaded =
        "scene: loaded rescue/scenes/Prison.json (build index 0)";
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
    // What the run gathered is saved once, at the exit, before the game quits.
    EXPECT_EQ(Count(texts, "console: SAVED Jewels:2"), 1);
    EXPECT_EQ(dump["store"]["Jewel"], 2);
    EXPECT_EQ(dump["store"]["Coin"], 5);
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

TEST_F(ShippedRescue, MissingTheSwitchTheBeamKillsTheRunnerOnceAndTheLevelStartsOver) {
    std::vector<std::string> texts = Play("rescue-caught-laser.json", {});
    EXPECT_EQ(Count(texts, "console: Ragdoll IN Attack Range"), 1);
    EXPECT_EQ(Count(texts, "console: Player Deactivation"), 0);
    EXPECT_EQ(Count(texts, "console: Player In range"), 0);
    EXPECT_EQ(Count(texts, "sound: /GameEnding/CaughtAudio game-over"), 1);
    // The dead runner lies in the beam for the 2 s of the caught picture: one death, one
    // "Game Over", one failure sound, then the first scene again.
    EXPECT_EQ(Count(texts, "console: Game Over"), 1);
    EXPECT_EQ(Count(texts, "sound: /AudioManager/Failure failure"), 1);
    EXPECT_EQ(Count(texts, kLoaded), 2);
    EXPECT_EQ(dump["errors"], 0);
}

}  // namespace
