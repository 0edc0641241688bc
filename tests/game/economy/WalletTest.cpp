/*
 * Follows the coin, plank and jewel balances from the store into UIManager's totals, onto the
 * labels and back to the store, and also checks the screens and progress bar the same manager
 * controls. Balances are stored before the scene loads because the manager reads them as it
 * starts. Gains change only memory and labels, while decreases and SaveCoins write to the store,
 * so the tests compare both sides.
 */
#include <gtest/gtest.h>

#include "engine/ui/Graphic.h"
#include "game/GameFixture.h"
#include "game/economy/UIManager.h"

using game::UIManager;

namespace {

class WalletTest : public testing_support::GameFixture {};

TEST_F(WalletTest, FirstRunStartsWithThreePlanksAndWritesDefaults) {
    LoadRunner();
    UIManager& ui = *UIManager::instance;
    EXPECT_EQ(ui.coinsTotal, 0);
    EXPECT_EQ(ui.planksTotal, 3);
    EXPECT_EQ(ui.jewelsTotal, 0);
    // The whole store is compared, so a first run may write these three keys and nothing else, not
    // even a level.
    EXPECT_EQ(store().Dump(), (nlohmann::json{{"Coin", 0}, {"Plank", 3}, {"Jewel", 0}}));
    EXPECT_TRUE(ConsoleHas("Planks Total Init:3"));
    EXPECT_EQ(Text("/Canvas/HUD/PlankPanel/PlankText"), "3");
}

TEST_F(WalletTest, StoredBalancesAreLoaded) {
    store().SetInt("Coin", 12);
    store().SetInt("Plank", 7);
    store().SetInt("Jewel", 2);
    LoadRunner();
    UIManager& ui = *UIManager::instance;
    EXPECT_EQ(ui.GetCoinsInGame(), 12);
    EXPECT_EQ(ui.GetPlanksInGame(), 7);
    EXPECT_EQ(ui.GetJewelsInGame(), 2);
    EXPECT_TRUE(ConsoleHas("Planks Total:7"));
    EXPECT_EQ(Text("/Canvas/MainMenuView/CoinText"), "12");
}

TEST_F(WalletTest, GainsStayInMemoryAndShowOnTheHud) {
    LoadRunner();
    Click("/Canvas/MainMenuView/PlayButton");
    UIManager& ui = *UIManager::instance;
    ui.AddCoinsToInGameView(5);
    ui.AddPlanksToInGameView(1);
    ui.AddJewelsToInGameView(1);
    EXPECT_EQ(Text("/Canvas/HUD/CoinPanel/CoinText"), "5");
    // The first-run 3 planks plus the 1 gained.
    EXPECT_EQ(Text("/Canvas/HUD/PlankPanel/PlankText"), "4");
    EXPECT_EQ(Text("/Canvas/HUD/JewelPanel/JewelText"), "1");
    EXPECT_TRUE(ConsoleHas("TOTAL Coins: 5"));
    EXPECT_TRUE(ConsoleHas("TOTAL Planks: 4"));
    EXPECT_TRUE(ConsoleHas("TOTAL Jewels: 1"));
    EXPECT_EQ(store().GetInt("Coin"), 0);
    EXPECT_EQ(store().GetInt("Plank"), 3);
    // GetCoins gives 0 here, in line with the store and not with the in-memory total of 5.
    EXPECT_EQ(ui.GetCoins(), 0);
}

TEST_F(WalletTest, DecreasesWriteAtOnceAndMayGoNegative) {
    LoadRunner();
    UIManager& ui = *UIManager::instance;
    // Takes one more than the 3 planks a first run has, so the total passes zero: 3 - 4 = -1.
    ui.DecreasePlanks(4);
    ui.DecreaseCoins(10);
    ui.DecreaseJewels(1);
    EXPECT_EQ(store().GetInt("Plank"), -1);
    EXPECT_EQ(store().GetInt("Coin"), -10);
    EXPECT_EQ(store().GetInt("Jewel"), -1);
    EXPECT_TRUE(ConsoleHas("Planks:-1 decreased"));
    EXPECT_TRUE(ConsoleHas("Coins:-10 decreased"));
    EXPECT_EQ(Text("/Canvas/HUD/PlankPanel/PlankText"), "-1");
}

TEST_F(WalletTest, SaveCoinsAddsFiveAndWritesAllThree) {
    store().SetInt("Coin", 40);
    LoadRunner();
    UIManager& ui = *UIManager::instance;
    ui.AddJewelsToInGameView(2);
    // 40 + 5 = 45 coins. The 2 jewels so far existed only in memory, and the planks are written at
    // their unchanged default of 3.
    ui.SaveCoins();
    EXPECT_EQ(store().Dump(), (nlohmann::json{{"Coin", 45}, {"Plank", 3}, {"Jewel", 2}}));
    EXPECT_TRUE(ConsoleHas("SAVED Coins:45"));
    EXPECT_TRUE(ConsoleHas("SAVED Planks:3"));
    EXPECT_TRUE(ConsoleHas("SAVED Jewels:2"));
}

TEST_F(WalletTest, ScreenSwitchesFollowTheirTable) {
    LoadRunner();
    UIManager& ui = *UIManager::instance;
    // The three switches run in sequence on one scene, so each starts from the screens the
    // previous one left behind.
    ui.ResetViewsToLose();
    EXPECT_FALSE(IsShown("/Canvas/WinView"));  // left as it was
    EXPECT_TRUE(IsShown("/Canvas/LoseView"));
    EXPECT_FALSE(IsShown("/Canvas/MainMenuView"));
    ui.ResetViewsToWin();
    EXPECT_TRUE(IsShown("/Canvas/WinView"));
    EXPECT_FALSE(IsShown("/Canvas/LoseView"));
    EXPECT_FALSE(IsShown("/Canvas/MainMenuView"));  // unchanged: already hidden
    ui.ResetViewsToStart();
    EXPECT_TRUE(IsShown("/Canvas/HUD"));
    EXPECT_FALSE(IsShown("/Canvas/WinView"));
    EXPECT_FALSE(IsShown("/Canvas/LoseView"));
}

TEST_F(WalletTest, ProgressBarFillIsClampedToFull) {
    LoadRunner();
    Click("/Canvas/MainMenuView/PlayButton");
    auto& fill = Get<engine::Image>("/Canvas/HUD/ProgressBar/Fill");
    UIManager::instance->IncreaseInGameProgressBar(0.5f);
    EXPECT_FLOAT_EQ(fill.fillAmount(), 0.5f);
    // Sets the fill outright, where the call above adds to it. 1.7 is cut to 1.
    UIManager::instance->SetInGameProgressBarFill(1.7f);
    EXPECT_FLOAT_EQ(fill.fillAmount(), 1.0f);
}

TEST_F(WalletTest, HudShowsLevelAndNextLevel) {
    store().SetInt("Level", 4);
    LoadRunner();
    Click("/Canvas/MainMenuView/PlayButton");
    Step();
    // The current level is the stored 4, and the next one is 4 + 1.
    EXPECT_EQ(Text("/Canvas/HUD/ProgressBar/CLevelText"), "4");
    EXPECT_EQ(Text("/Canvas/HUD/ProgressBar/NLevelText"), "5");
}

}  // namespace
