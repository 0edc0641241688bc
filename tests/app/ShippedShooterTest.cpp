// End to end: the built `arcade` on the shipped shooter arena with its shipped input scripts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/RunBinary.h"
#include "app/ShippedPlay.h"
#include "engine/platform/PreferenceStore.h"
#include "support/Text.h"

namespace {

using nlohmann::json;

// Plays the built binary on the shipped shooter and checks two things a run leaves behind: the
// lines that Run returns, and the dump with the inspected objects, the stored values and the error
// count. The dump describes the latest Run, so its checks must come before the next one. A script
// cut short with --frames shows a screen while it is still up; the same script run to its end
// shows what the click on that screen leads to.
class ShippedShooter : public app_tests::ShippedPlay {
protected:
    ShippedShooter() : ShippedPlay("shooter") {}
};

// Frame 420 falls while the win screen is up, before the script presses NextButton. The second run
// goes past that click, so it can check the next level and the stored progress but no longer the
// win screen.
TEST_F(ShippedShooter, TheQuotaOfThreeWinsTheFirstLevelAndNextLeadsToTheSecond) {
    std::vector<std::string> texts =
        Run({"--script", Script("shooter-win.json"), "--frames", "420", "--inspect", "/Shooter",
             "--inspect", "/Canvas/WinView", "--inspect", "/Canvas/HUD/ProgressBar/Fill"});
    EXPECT_EQ(Count(texts, "console: Level content: Level1"), 1);
    EXPECT_EQ(Count(texts, "console: Player killed Ragdoll"), 3);
    EXPECT_EQ(Component("/Shooter", "PlayerController")["playerWin"], true);
    EXPECT_EQ(dump["objects"]["/Canvas/WinView"]["active"], true);
    EXPECT_EQ(dump["errors"], 0);

    texts = Run({"--script", Script("shooter-win.json")});
    EXPECT_EQ(Count(texts, "input: click /Canvas/WinView/NextButton"), 1);
    EXPECT_EQ(Count(texts, "console: Level content: Level2"), 1);
    EXPECT_EQ(dump["store"]["Level"], 2);
    EXPECT_EQ(dump["store"]["Coin"], 36);  // the win screen's 30, then 1 + 5 on closing
    EXPECT_EQ(dump["errors"], 0);
}

// The cut at frame 150 catches the lose screen with the hostage dead. The full script goes on to
// the retry button.
TEST_F(ShippedShooter, AShotAtTheHostageLosesAndRetryPlaysTheSameLevel) {
    const std::string hostage = "/Levels/Level1/Hostage";
    Run({"--script", Script("shooter-lose-hostage.json"), "--frames", "150", "--inspect", hostage,
         "--inspect", "/Canvas/LoseView", "--inspect", "/Shooter"});
    EXPECT_EQ(Component(hostage, "Unit")["state"], "Dead");
    EXPECT_EQ(dump["objects"]["/Canvas/LoseView"]["active"], true);
    EXPECT_EQ(Component("/Shooter", "Player")["levelFailed"], true);

    std::vector<std::string> texts = Run({"--script", Script("shooter-lose-hostage.json")});
    EXPECT_EQ(Count(texts, "console: Explosion hit Prisoner"), 1);
    EXPECT_EQ(Count(texts, "input: click /Canvas/LoseView/LoseButton"), 1);
    // One load is the start and the other is the retry. Level1 is also announced twice, so the
    // loss did not move the stored level on.
    EXPECT_EQ(Count(texts, "scene: loaded shooter/scenes/Arena.json (build index 0)"), 2);
    EXPECT_EQ(Count(texts, "console: Level content: Level1"), 2);
    EXPECT_EQ(Count(texts, "console: Player killed Ragdoll"), 0);
    EXPECT_EQ(dump["store"]["Level"], 1);
    EXPECT_EQ(dump["errors"], 0);
}

// The pause screen lies over the HUD: a tap where FIRE is reaches no button of the game.
TEST_F(ShippedShooter, WhilePausedATapOnFireLandsOnThePauseScreen) {
    // The menu must be left and the pause screen opened before the finger comes down at frame 30.
    // The touch names a pixel and not an object, so whichever panel lies on top there receives it.
    std::string script = folder_ / "pause-fire.json";
    testing_support::WriteText(script, R"({"frames": 40, "events": [
        {"frame": 10, "click": "/Canvas/MainMenuView/PlayButton"},
        {"frame": 20, "click": "/Canvas/HUD/PauseButton"},
        {"frame": 30, "touch": [435, 315], "phase": "began"},
        {"frame": 32, "touch": [435, 315], "phase": "ended"}]})");
    std::vector<std::string> texts = Run({"--script", script});
    EXPECT_EQ(Count(texts, "input: click /Canvas/MainMenu/PauseScreen/Blocker"), 1);
    EXPECT_EQ(Count(texts, "input: click /Canvas/HUD/FireButton"), 0);
    EXPECT_EQ(Count(texts, "sound: /AudioManager/Pickup pickup"), 0);  // no shot
}

// The later levels bring the allies, the enemy bots and the emitters; they play clean.
TEST_F(ShippedShooter, TheSecondAndThirdLevelsPlayWithTheirEmittersAndBots) {
    for (int level : {2, 3}) {
        // Storing the level first lets the binary open on it without winning the earlier ones. The
        // temporary store is destroyed at the end of this statement, before the binary starts.
        engine::PreferenceStore(store()).SetInt("Level", level);
        // No script is named, so whatever happens in these 900 frames comes from the level itself
        // and not from scripted input.
        std::vector<std::string> texts = Run({"--frames", "900"});
        EXPECT_EQ(Count(texts, "console: Level content: Level" + std::to_string(level)), 1);
        EXPECT_EQ(dump["errors"], 0) << "level " << level;
        if (level == 2) {
            EXPECT_EQ(Count(texts, "console: Triggered Blue Bots"), 1);
        } else {
            EXPECT_GE(Count(texts, "console: Explosion"), 3);      // the bombs from above
            EXPECT_GE(Count(texts, "console: Player hurt.."), 1);  // an enemy ball got there
        }
    }
}

// On level 2 the allies stand beside the gunner from the start, and following it they keep
// their distance: none stands inside it.
TEST_F(ShippedShooter, OnTheSecondLevelNoAllyStandsInsideTheGunner) {
    std::string script = folder_ / "play.json";
    testing_support::WriteText(
        script, R"({"events": [{"frame": 10, "click": "/Canvas/MainMenuView/PlayButton"}]})");
    const std::vector<std::string> allies = {"/Levels/Level2/AllyL", "/Levels/Level2/AllyR"};
    // Frame 11 is just after the PLAY click at frame 10 and shows the starting places; frame 240
    // shows the allies after they have had time to follow.
    for (const char* frames : {"11", "240"}) {
        // Stored again before each run, so both start on level 2 whatever the run before it left
        // in the store.
        engine::PreferenceStore(store()).SetInt("Level", 2);
        Run({"--script", script, "--frames", frames, "--inspect", "/Shooter/Player", "--inspect",
             allies[0], "--inspect", allies[1]});
        json gunner = dump["objects"]["/Shooter/Player"]["position"];
        for (const std::string& ally : allies) {
            json at = dump["objects"][ally]["position"];
            // Only x and z count, so a difference in height cannot hide an overlap. Offsets of 0.9
            // and 0.9 give about 1.27 and pass; 1.0 and 0.5 give about 1.12 and fail.
            double dx = at[0].get<double>() - gunner[0].get<double>();
            double dz = at[2].get<double>() - gunner[2].get<double>();
            EXPECT_GT(std::hypot(dx, dz), 1.2) << ally << " at frame " << frames;
        }
    }
}

}  // namespace
