// Counts kept in the store at the ends of a 32-bit integer: what adds to them stays at the
// limit (it would wrap round to the other end, and is undefined in C++), and the transcript
// says so.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "game/GameFixture.h"
#include "game/economy/UIManager.h"
#include "support/CaseName.h"

namespace {

using game::UIManager;

// These limits serve both as the stored start value and as the expected result. Without the stop,
// 2147483647 + 5 would come out as -2147483644.
constexpr int kMost = std::numeric_limits<int>::max();
constexpr int kLeast = std::numeric_limits<int>::min();
const char* const kPlay = "/Canvas/MainMenuView/PlayButton";

class SavedCountTest : public testing_support::GameFixture {
public:
    // The lambdas in the table stand outside the class and can call just its public members, so
    // this passes their clicks on to the fixture.
    void Press(const std::string& path) { Click(path); }
    void Frame() { Step(); }
};

// One row of the table: the key is stored at its limit, act tries to push it past, and the count
// must come out unchanged.
struct AtTheLimit {
    const char* name;
    const char* key;
    int stored;
    // Gets the running fixture so that a row can press buttons; rows that call UIManager directly
    // ignore it.
    std::function<void(SavedCountTest&)> act;
    // What shows it afterwards: a text at `path`, else the key's stored value.
    const char* path;
    // Compared as a whole line, so the amount that was not counted must match too.
    const char* line;  // the transcript's "store" line
};

class CountsAtTheLimit : public SavedCountTest, public testing::WithParamInterface<AtTheLimit> {
public:
    void Act() { GetParam().act(*this); }
};

// The store is filled before LoadRunner, so the scene starts with the count already at its limit.
TEST_P(CountsAtTheLimit, StayThereAndSaySo) {
    const AtTheLimit& c = GetParam();
    store().SetInt(c.key, c.stored);
    LoadRunner();
    Act();
    // A null path means that the row has no label to read, and the stored value is checked
    // instead.
    if (c.path)
        EXPECT_EQ(Text(c.path), std::to_string(c.stored));
    else
        EXPECT_EQ(store().GetInt(c.key), c.stored);
    std::vector<std::string> lines = Transcript("store");
    // One matching line is enough; other store lines may stand beside it, and a failure prints
    // them all.
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end())
        << testing::PrintToString(lines);
    EXPECT_EQ(engine().errorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CountsAtTheLimit,
    testing::Values(
        AtTheLimit{"CoinPickup", "Coin", kMost,
                   [](SavedCountTest&) { UIManager::instance->AddCoinsToInGameView(5); },
                   "/Canvas/HUD/CoinPanel/CoinText",
                   "Coin stays at 2147483647, the most it can be (+5 not counted)"},
        AtTheLimit{"PlankPickup", "Plank", kMost,
                   [](SavedCountTest&) { UIManager::instance->AddPlanksToInGameView(1); },
                   "/Canvas/HUD/PlankPanel/PlankText",
                   "Plank stays at 2147483647, the most it can be (+1 not counted)"},
        AtTheLimit{"JewelPickup", "Jewel", kMost,
                   [](SavedCountTest&) { UIManager::instance->AddJewelsToInGameView(2); },
                   "/Canvas/HUD/JewelPanel/JewelText",
                   "Jewel stays at 2147483647, the most it can be (+2 not counted)"},
        AtTheLimit{"WinBonusSaved", "Coin", kMost,
                   [](SavedCountTest&) { UIManager::instance->SaveCoins(); }, nullptr,
                   "Coin stays at 2147483647, the most it can be (+5 not counted)"},
        AtTheLimit{"SpendingAtTheBottom", "Plank", kLeast,
                   [](SavedCountTest&) { UIManager::instance->DecreasePlanks(3); }, nullptr,
                   "Plank stays at -2147483648, the least it can be (-3 not counted)"},
        AtTheLimit{"LevelRewardAtTheTop", "Coin", kMost,
                   [](SavedCountTest& t) {
                       // The panel's button is pressed second, after the button that leads to it.
                       t.Press("/Canvas/MainMenuView/LevelRewardButton");
                       t.Press("/Canvas/MainMenuView/LevelRewardPanel/TenCoins");
                   },
                   nullptr, "Coin stays at 2147483647, the most it can be (+10 not counted)"},
        AtTheLimit{"NextLevelOnTheHud", "Level", kMost,
                   [](SavedCountTest& t) {
                       // The label is read after one more frame has run with the game started.
                       t.Press(kPlay);
                       t.Frame();
                   },
                   "/Canvas/HUD/ProgressBar/NLevelText",
                   "Level stays at 2147483647, the most it can be (+1 not counted)"}),
    testing_support::CaseName());

// Plays the whole win path with both counts at the top. The waits let each stage finish before the
// next click or check.
TEST_F(SavedCountTest, AWonLevelAtTheTopStaysThereWithItsCoins) {
    store().SetInt("Level", kMost);
    store().SetInt("Coin", kMost);
    LoadRunner();
    Click(kPlay);
    Click("/Canvas/HUD/WinControl");
    StepSeconds(2.1f);
    Click("/Canvas/WinView/NextButton");
    StepSeconds(2.6f);
    EXPECT_EQ(store().GetInt("Level"), kMost);
    EXPECT_EQ(store().GetInt("Coin"), kMost);
    EXPECT_EQ(engine().errorCount(), 0);
}

}  // namespace
