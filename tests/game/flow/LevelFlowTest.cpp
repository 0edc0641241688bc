/*
 * Follows the game from the menu through play, win or loss, and on into the next load, by clicking
 * its buttons and stepping frames. The level and enemy counts are tested on a tiny scene built in
 * JSON, the rest on the runner's scene. Progress passes from one load to the next through the
 * stored "Level" and "Coin", so tests set these before loading and step a frame before reading
 * what the new scene made of them. Waits are checked from both sides, just before and just after
 * they are due. The later tests cover the time scale, which both the pause panel and a hidden app
 * hold at zero.
 */
#include <gtest/gtest.h>

#include "app/AppVisibility.h"
#include "engine/ui/RectTransform.h"
#include "game/GameFixture.h"
#include "game/economy/UIManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/Score.h"
#include "game/runner/Player.h"
#include "game/shooter/PlayerController.h"

using engine::SceneObject;
using game::GameManager;
using game::Player;
using game::UIManager;
using nlohmann::json;

namespace {

const char* kPlay = "/Canvas/MainMenuView/PlayButton";
// These two HUD controls end a level at once, so the tests need not play it through.
const char* kWin = "/Canvas/HUD/WinControl";
const char* kLose = "/Canvas/HUD/LoseControl";
const char* kNext = "/Canvas/WinView/NextButton";
const char* kRetry = "/Canvas/LoseView/LoseButton";

class LevelFlowTest : public testing_support::GameFixture {
protected:
    // A scene with just what the level counter needs.
    json CounterScene(int levelCount, json enemyCount) {
        // The enemy counts come in as JSON, so a braced list such as {5, 8, 12}, or even {2},
        // becomes an array. "levelNo" refers to the label by its path, so it must match the second
        // object's name.
        return {{"objects",
                 {{{"name", "GameManager"},
                   {"components",
                    {{{"type", "GameManager"},
                      {"levelCount", levelCount},
                      {"enemyCount", enemyCount},
                      {"levelNo", "/Label"}}}}},
                  {{"name", "Label"}, {"components", {{{"type", "TextLabel3D"}}}}}}}};
    }
    // As the window does when it is minimised and restored.
    void HideApp() { arcade::TellVisibility(engine(), false); }
    void ShowApp() { arcade::TellVisibility(engine(), true); }
};

TEST_F(LevelFlowTest, LevelCycleWrapsEnemyCountsAfterLevelCount) {
    // Level n takes entry (n - 1) % 3: level 4 gives 3 % 3 = 0 and so 5 enemies again, and level 7
    // gives 6 % 3 = 0. The label keeps the real level number.
    const int expected[] = {5, 8, 12, 5, 8, 12, 5};
    for (int level = 1; level <= 7; ++level) {
        store().SetInt("Level", level);
        LoadScene(CounterScene(3, {5, 8, 12}));
        Step();
        EXPECT_EQ(GameManager::instance->remainingEnemy, expected[level - 1]) << "level " << level;
        EXPECT_EQ(Text("/Label"), "LEVEL " + std::to_string(level));
    }
}

TEST_F(LevelFlowTest, LevelCountZeroUsesLevelMinusOne) {
    store().SetInt("Level", 4);
    // With a level count of zero there is nothing to wrap by, so level 4 takes entry 4 - 1 = 3,
    // which holds 4.
    LoadScene(CounterScene(0, {1, 2, 3, 4, 5}));
    Step();
    EXPECT_EQ(GameManager::instance->GetEnemyCount(), 4);
}

TEST_F(LevelFlowTest, MissingZeroOrNegativeLevelStartsLevelOneWithoutWriting) {
    for (std::optional<int> stored :
         {std::optional<int>{}, std::optional<int>{0}, std::optional<int>{-3}}) {
        // The store outlives a scene load, so the value from the previous round has to go first.
        store().DeleteAll();
        if (stored) store().SetInt("Level", *stored);
        LoadScene(CounterScene(3, {5, 8, 12}));
        Step();
        EXPECT_EQ(Text("/Label"), "LEVEL 1");
        EXPECT_EQ(GameManager::instance->remainingEnemy, 5);
        // The key exists afterwards only if the test wrote it: falling back to level 1 must not
        // save a 1.
        EXPECT_EQ(store().HasKey("Level"), stored.has_value());
    }
}

TEST_F(LevelFlowTest, SceneStartReportsGameStartedWithoutLevel) {
    LoadRunner();
    EXPECT_EQ(Transcript("analytics"),
              std::vector<std::string>{R"({"event":"game_started","level":null})"});
}

TEST_F(LevelFlowTest, DecreaseEnemyStopsAtZero) {
    LoadScene(CounterScene(1, {2}));
    Step();
    GameManager& gm = *GameManager::instance;
    // With nobody left, a further call must neither go below zero nor count a kill.
    gm.remainingEnemy = 0;
    EXPECT_EQ(gm.DecreaseEnemy(), 0);
    EXPECT_EQ(gm.remainingEnemy, 0);
    EXPECT_EQ(gm.killedEnemy, 0);
}

TEST_F(LevelFlowTest, PlayShowsHudAndSlidesMissionPanelAfterDelay) {
    LoadRunner();
    EXPECT_EQ(Text("/LevelLabel"), "LEVEL 1");
    EXPECT_TRUE(IsShown("/Canvas/MainMenuView"));
    EXPECT_FALSE(IsShown("/Canvas/HUD"));

    Click(kPlay);
    EXPECT_TRUE(ConsoleHas("You have clicked the button!"));
    EXPECT_FALSE(IsShown("/Canvas/MainMenuView"));
    EXPECT_TRUE(IsShown("/Canvas/HUD"));
    EXPECT_TRUE(Player::instance->levelStarted);
    // The progress bar's level numbers are read after a frame has run, not straight after the
    // click.
    Step();
    EXPECT_EQ(Text("/Canvas/HUD/ProgressBar/CLevelText"), "1");
    EXPECT_EQ(Text("/Canvas/HUD/ProgressBar/NLevelText"), "2");

    auto& panel = Get<engine::RectTransform>("/Canvas/HUD/MissionMenu");
    // The panel hasn't moved after 0.6 seconds and has finished its slide by 0.95, so the delay
    // and the slide both fit between these two checks.
    StepSeconds(0.6f);
    EXPECT_EQ(panel.anchoredPosition, engine::Vector2(0, 200));  // at rest above the screen
    StepSeconds(0.35f);
    EXPECT_EQ(panel.anchoredPosition, engine::Vector2(0, -300));
}

// Coins picked up in a lost level count towards the reported score but are not saved: 40 + 5 + 5 =
// 50 is reported, and 40 stays in the store.
TEST_F(LevelFlowTest, LossReloadsSameLevelAndKeepsStoredCoins) {
    store().SetInt("Coin", 40);
    LoadRunner();
    Click(kPlay);
    UIManager::instance->AddCoinsToInGameView(5);
    UIManager::instance->AddCoinsToInGameView(5);
    Click(kLose);
    EXPECT_TRUE(IsShown("/Canvas/LoseView"));
    EXPECT_FALSE(IsShown("/Canvas/HUD"));
    EXPECT_TRUE(Player::instance->levelFailed);

    Click(kRetry);
    EXPECT_EQ(store().GetInt("Level"), 1);
    EXPECT_EQ(store().GetInt("Coin"), 40);
    // Entry 0 is the "game_started" event from the first load.
    EXPECT_EQ(Transcript("analytics")[1], R"({"event":"game_finished","score":50.0})");
    // One entry for the first load and one for the retry.
    EXPECT_EQ(Transcript("scene").size(), 2u);
    Step();
    EXPECT_EQ(Text("/LevelLabel"), "LEVEL 1");
    EXPECT_EQ(UIManager::instance->coinsTotal, 40);
    EXPECT_TRUE(IsShown("/Canvas/MainMenuView"));
}

TEST_F(LevelFlowTest, WinAddsBonusesSavesNextLevelAndLoadsSceneZero) {
    store().SetInt("Coin", 40);
    LoadRunner();
    Click(kPlay);
    // The balance goes from 40 to 50 here, shows as 80 on the win view, 30 more, and is saved as
    // 86 after Next, another 6.
    UIManager::instance->AddCoinsToInGameView(10);
    Click(kWin);
    // The win view is due two seconds after the win, so it is checked at 1.9 and at 2.1 seconds.
    StepSeconds(1.9f);
    EXPECT_FALSE(IsShown("/Canvas/WinView"));
    StepSeconds(0.2f);
    EXPECT_TRUE(IsShown("/Canvas/WinView"));
    EXPECT_FALSE(IsShown("/Canvas/HUD"));
    Step();
    EXPECT_EQ(Text("/Canvas/WinView/CoinText"), "80");

    Click(kNext);
    std::vector<std::string> sounds = Transcript("sound");
    EXPECT_EQ(sounds.back(), "/AudioManager/WinMusic win");
    // The win music plays once over the whole win, not again on the press of Next.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "/AudioManager/WinMusic win"), 1);
    StepSeconds(2.4f);
    // The default of 0 comes back while no level is stored. Next saves late, between 2.4 and 2.6
    // seconds after the press, and the next level starts along with it.
    EXPECT_EQ(store().GetInt("Level", 0), 0);
    StepSeconds(0.2f);
    EXPECT_EQ(store().GetInt("Level"), 2);
    EXPECT_EQ(store().GetInt("Coin"), 86);
    EXPECT_EQ(store().GetInt("Plank"), 3);
    EXPECT_TRUE(ConsoleHas("SAVED Coins:86"));
    std::vector<std::string> analytics = Transcript("analytics");
    ASSERT_EQ(analytics.size(), 3u);
    EXPECT_EQ(analytics[1], R"({"event":"game_finished","score":86.0})");
    EXPECT_EQ(analytics[2], R"({"event":"game_started","level":null})");
    Step();
    EXPECT_EQ(Text("/LevelLabel"), "LEVEL 2");
    EXPECT_EQ(UIManager::instance->coinsTotal, 86);
}

TEST_F(LevelFlowTest, KeyRReloadsWithoutSaving) {
    LoadRunner();
    Click(kPlay);
    UIManager::instance->AddCoinsToInGameView(5);
    // Taken after the coins were added, so anything the reload wrote to the store, those coins
    // included, would make the two dumps differ.
    json before = store().Dump();
    engine().input.QueueKey("R", true);
    Step(2);
    EXPECT_EQ(store().Dump(), before);
    EXPECT_EQ(Transcript("scene").size(), 2u);
    EXPECT_TRUE(IsShown("/Canvas/MainMenuView"));
    EXPECT_EQ(UIManager::instance->coinsTotal, 0);
}

TEST_F(LevelFlowTest, LastEnemyShowsWinScreenTwoSecondsLater) {
    LoadRunner();
    // Added by hand because the test reads the controller's instance to see the win reported.
    Object("/Player").AddComponent<game::PlayerController>();
    GameManager& gm = *GameManager::instance;
    gm.remainingEnemy = 2;
    // Each level's total is set to match the two enemies left, so one kill fills the bar to 1 / 2
    // = 0.5.
    gm.enemyCount = {2, 2, 2};
    Click(kPlay);
    EXPECT_EQ(gm.DecreaseEnemy(), 1);
    EXPECT_FLOAT_EQ(Get<engine::Image>("/Canvas/HUD/ProgressBar/Fill").fillAmount(), 0.5f);
    EXPECT_EQ(gm.DecreaseEnemy(), 0);
    EXPECT_TRUE(game::PlayerController::instance->playerWin);
    // A call after the last kill changes nothing, and the kill count stays at 2.
    EXPECT_EQ(gm.DecreaseEnemy(), 0);
    EXPECT_EQ(gm.killedEnemy, 2);
    StepSeconds(2.05f);
    EXPECT_TRUE(IsShown("/Canvas/WinView"));
}

TEST_F(LevelFlowTest, WinGameSavesScoreAsFloatAndRaisesLevel) {
    store().SetInt("Coin", 20);
    LoadRunner();
    // The score side is added to the loaded scene and needs a frame to start, which is when it
    // reads the stored 20.
    auto& score = Object("/GameManager").AddComponent<game::Score>();
    Step();
    EXPECT_FLOAT_EQ(score.oldScore, 20.0f);  // the integer balance read on the score side
    // 20 stored plus 75 scored makes the 95 expected below.
    score.score = 75;
    GameManager::instance->WinGame();
    EXPECT_EQ(store().Dump()["Coin"], json(95.0));
    // The comparison above holds for an integer 95 as well, because JSON numbers compare by value,
    // so the stored type is checked separately.
    EXPECT_TRUE(store().Dump()["Coin"].is_number_float());
    EXPECT_TRUE(ConsoleHas("Level end coins:95"));
    EXPECT_EQ(store().GetInt("Level"), 2);
    // The label and the bar move on to level 2 at once, without a reload.
    EXPECT_EQ(Text("/LevelLabel"), "LEVEL 2");
    EXPECT_EQ(Text("/Canvas/HUD/ProgressBar/CLevelText"), "2");
    // The wallet side reads the float balance as a whole number on its next start.
    engine().scenes.LoadNow(0);
    Step();
    EXPECT_EQ(UIManager::instance->coinsTotal, 95);
}

TEST_F(LevelFlowTest, TheWinDisplayWaitsTwoSecondsWhateverItIsGiven) {
    // The wait ends between 1.95 and 2.05 seconds for each argument. Values below and above two
    // seconds are tried so that a wait which followed its argument would fail on one side or the
    // other.
    for (float given : {0.0f, 0.5f, 10.0f}) {
        LoadRunner();
        Click(kPlay);
        GameManager::instance->StartSequence(GameManager::instance->WaitForGivenTime(given));
        StepSeconds(1.95f);
        EXPECT_FALSE(IsShown("/Canvas/WinView")) << given;
        StepSeconds(0.1f);
        EXPECT_TRUE(IsShown("/Canvas/WinView")) << given;
    }
}

TEST_F(LevelFlowTest, HidingTheAppPausesTimedWaits) {
    LoadRunner();
    Click(kPlay);
    Click(kWin);
    HideApp();
    EXPECT_EQ(engine().time.timeScale, 0.0f);
    // Five seconds of frames are far more than the two-second wait, so the win view would be up if
    // the wait still counted while hidden.
    StepSeconds(5);
    EXPECT_FALSE(IsShown("/Canvas/WinView"));
    ShowApp();
    // The app was hidden right after the win, so nearly the whole two seconds are still to run.
    StepSeconds(2.05f);
    EXPECT_TRUE(IsShown("/Canvas/WinView"));
}

TEST_F(LevelFlowTest, HidingAndShowingTheAppKeepsAPausedGamePaused) {
    LoadRunner();
    Click(kPlay);
    Click("/Canvas/HUD/PauseButton");
    HideApp();
    ShowApp();
    // Showing the app lifts only its own hold on the clock. The player's pause still stands, so
    // the time scale must not go back to 1 until Resume.
    EXPECT_EQ(engine().time.timeScale, 0.0f);
    EXPECT_TRUE(IsShown("/Canvas/MainMenu/PauseScreen"));
    Click("/Canvas/MainMenu/PauseScreen/ResumeButton");
    EXPECT_EQ(engine().time.timeScale, 1.0f);
}

TEST_F(LevelFlowTest, ALevelLeftWhilePausedStartsTheNextOneRunning) {
    LoadRunner();
    Click(kPlay);
    Click("/Canvas/HUD/PauseButton");
    // The pause panel leaves the HUD's buttons pressable.
    Click(kLose);
    // The retry loads a new scene while the time scale is still zero. That scale belongs to the
    // engine, not to the scene, so the load has to set it running again.
    Click(kRetry);
    Step();
    ASSERT_TRUE(IsShown("/Canvas/MainMenuView"));
    EXPECT_FALSE(IsShown("/Canvas/MainMenu/PauseScreen"));
    EXPECT_EQ(engine().time.timeScale, 1.0f);
    Click(kPlay);
    Click(kWin);
    // Seeing the timed win view arrive proves that game time really moves, beyond the scale merely
    // reading 1.
    StepSeconds(2.05f);
    EXPECT_TRUE(IsShown("/Canvas/WinView"));
}

TEST_F(LevelFlowTest, ALevelLoadedWhileTheAppIsHiddenStartsWhenItShows) {
    LoadRunner();
    Click(kPlay);
    Click(kLose);
    // A retry released as the window is minimised: both arrive before the same frame.
    HideApp();
    Click(kRetry);
    Step();
    ASSERT_TRUE(IsShown("/Canvas/MainMenuView"));
    // The new level would start with a running clock, but the hidden app has to keep it stopped
    // until it is shown.
    EXPECT_EQ(engine().time.timeScale, 0.0f);
    ShowApp();
    EXPECT_EQ(engine().time.timeScale, 1.0f);
}

// The next two are the long soak's findings: a touch that ends as the app goes away presses its
// button in the first hidden frame.
TEST_F(LevelFlowTest, AResumePressedAsTheAppGoesAwayWaitsForTheAppToShow) {
    LoadRunner(kLevels);
    Click(kPlay);
    Click("/Canvas/HUD/PauseButton");
    HideApp();
    Click("/Canvas/MainMenu/PauseScreen/ResumeButton");
    // Frames still run while the app is hidden, and buttons still answer, so stopped game time is
    // the thing to check, not stopped frames.
    double before = engine().time.time;
    StepSeconds(1);
    EXPECT_EQ(engine().time.time, before);
    // The press itself counts at once: the panel closes, and only the clock waits for the app.
    EXPECT_FALSE(IsShown("/Canvas/MainMenu/PauseScreen"));
    ShowApp();
    EXPECT_EQ(engine().time.timeScale, 1.0f);
}

TEST_F(LevelFlowTest, APausePressedAsTheAppGoesAwayStaysPausedOnceShown) {
    LoadRunner(kTestLevel);
    Click(kPlay);
    HideApp();
    // The pause is asked for when the clock is already stopped. It must be remembered as the
    // player's own, or showing the app would start the game again.
    Click("/Canvas/HUD/PauseButton");
    ShowApp();
    EXPECT_TRUE(IsShown("/Canvas/MainMenu/PauseScreen"));
    double before = engine().time.time;
    StepSeconds(1);
    EXPECT_EQ(engine().time.time, before);
    Click("/Canvas/MainMenu/PauseScreen/ResumeButton");
    EXPECT_EQ(engine().time.timeScale, 1.0f);
}

TEST_F(LevelFlowTest, SecondGameManagerRemovesItself) {
    LoadRunner();
    auto& original = *GameManager::instance;
    SceneObject& extra = scene().CreateObject("Extra");
    extra.AddComponent<GameManager>();
    // The extra manager is gone by the end of this frame.
    Step();
    EXPECT_EQ(GameManager::instance.Get(), &original);
    // Only the component goes. The object that carried it stays in the scene, which also makes the
    // reference used in the next check good.
    ASSERT_EQ(scene().FindPath("/Extra"), &extra);
    EXPECT_EQ(extra.GetComponent<GameManager>(), nullptr);
}

}  // namespace
