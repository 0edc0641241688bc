// The daily reward over the local time service, and the level reward, in the runner's menu.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/GameFixture.h"
#include "game/economy/DailyReward.h"
#include "game/economy/UIManager.h"
#include "support/CaseName.h"
#include "support/LocalTimeService.h"

namespace {

using game::DailyReward;
using nlohmann::json;

// The paths below are built from this one when the program starts. Constants in one source file
// are initialized in the order they are written, so kMenu has to stay first.
const std::string kMenu = "/Canvas/MainMenuView";
const std::string kDailyButton = kMenu + "/DailyButton";
const std::string kDailyPanel = kMenu + "/DailyPanel";
// The order matters: Unlocked() reports in it, the `unlocked` vectors in the table follow it, and
// tests pick a button by its index.
const std::vector<std::string> kRewardButtons = {
    kDailyPanel + "/FirstClaim", kDailyPanel + "/NextDay", kDailyPanel + "/Comeback"};

class RewardsTest : public testing_support::GameFixture {
protected:
    // The runner's menu with the daily reward asking these addresses; by the end the answers
    // (or their failures) have come back.
    void LoadMenu(const std::string& url, const std::string& urlDate) {
        // The limits go into the settings before the engine starts, and the addresses are set
        // before the runner loads, because loading is what sends the first request. The date is
        // asked for only once the connectivity check has succeeded, hence one frame for each
        // answer.
        engineSettings_.webLimits = {500, 1000, 1 << 20};
        StartEngine();
        engine().scenes.SetFieldSettings(
            {{"DailyReward", "url", url}, {"DailyReward", "urlDate", urlDate}});
        LoadRunner(kSpine);  // asks whether the device is online
        Step(2);             // the answer, then the date
    }
    void LoadOnline() { LoadMenu(service_.PingUrl(), service_.DateUrl()); }

    bool Interactable(const std::string& path) { return Get<engine::Button>(path).interactable; }
    // Which of the three reward buttons can be pressed.
    std::vector<bool> Unlocked() {
        // Works with the panel hidden as well, so a test can check that a click which never opened
        // the panel unlocked nothing either.
        std::vector<bool> unlocked;
        for (const std::string& path : kRewardButtons) unlocked.push_back(Interactable(path));
        return unlocked;
    }

    // A new fixture is built for each test, so a date answer set in one test does not reach the
    // next.
    testing_support::LocalTimeService service_;
};

TEST_F(RewardsTest, FreshStoreOnlineTheFirstClaimUnlocksAndTheDateIsStored) {
    LoadOnline();
    EXPECT_TRUE(ConsoleHas("Successful Internet connection"));
    EXPECT_TRUE(ConsoleHas("2026-12-17"));
    EXPECT_EQ(Get<DailyReward>("/DailyReward").sDate, "2026-12-17");
    // The rest of the test depends on this button, since a click on a disabled one does nothing.
    ASSERT_TRUE(Interactable(kDailyButton));
    EXPECT_FALSE(IsShown(kDailyPanel));

    // Opening the panel is what unlocks a reward and writes the store; no reward is claimed in
    // this test. On a first game the date is stored as the service gave it, without the time of
    // day that later openings append.
    Click(kDailyButton);
    EXPECT_TRUE(IsShown(kDailyPanel));
    EXPECT_EQ(Unlocked(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(ConsoleHas("First Game"));
    EXPECT_TRUE(ConsoleHas("First reward"));
    EXPECT_EQ(store().GetString("PlayDateOld"), "2026-12-17");
    EXPECT_EQ(store().GetInt("PlayGameCount"), 1);
}

// `unlocked` follows the order of kRewardButtons. `lastClaimAfterwards` is the stored text once
// the panel has been opened, so it changes only in the cases that unlock something.
struct UnlockCase {
    const char* name;
    const char* lastClaim;
    std::vector<bool> unlocked;
    const char* lastClaimAfterwards;
};
class DailyUnlock : public RewardsTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(DailyUnlock, FollowsTheDaysSinceTheLastClaim) {
    // Stored before the menu loads, so the game finds an earlier claim and leaves its first-game
    // path alone: no "First Game" line and no PlayGameCount key.
    store().SetString("PlayDateOld", GetParam().lastClaim);
    LoadOnline();
    Click(kDailyButton);
    EXPECT_TRUE(IsShown(kDailyPanel));
    EXPECT_EQ(Unlocked(), GetParam().unlocked);
    EXPECT_EQ(store().GetString("PlayDateOld"), GetParam().lastClaimAfterwards);
    // "Other Days" belongs to the next-day reward alone; the comeback cases must not log it.
    EXPECT_EQ(ConsoleHas("Other Days"), GetParam().unlocked[1]);
    EXPECT_FALSE(ConsoleHas("First Game"));
    EXPECT_FALSE(store().HasKey("PlayGameCount"));
}

// Whole days of 24 hours are counted up to midnight of the service's day, and a stored date
// without a time counts as midnight. One day unlocks the next-day button, two or more the comeback
// button. Ten o'clock yesterday is just 14 hours back, so zero days, and nothing unlocks. A date
// in the future unlocks nothing either. When nothing unlocks, the stored text stays exactly as it
// was.
INSTANTIATE_TEST_SUITE_P(
    Table, DailyUnlock,
    ::testing::Values(
        UnlockCase{"Yesterday", "2026-12-16", {false, true, false}, "2026-12-17 00:00:00"},
        UnlockCase{"YesterdayAsStoredAfterAClaim",
                   "2026-12-16 00:00:00",
                   {false, true, false},
                   "2026-12-17 00:00:00"},
        UnlockCase{"TwoDaysAgo", "2026-12-15", {false, false, true}, "2026-12-17 00:00:00"},
        UnlockCase{
            "ThreeDaysAgo", "2026-12-14 00:00:00", {false, false, true}, "2026-12-17 00:00:00"},
        UnlockCase{"LateYesterdayIsLessThanADay",
                   "2026-12-16 10:00:00",
                   {false, false, false},
                   "2026-12-16 10:00:00"},
        UnlockCase{"Today", "2026-12-17 00:00:00", {false, false, false}, "2026-12-17 00:00:00"},
        UnlockCase{"InTheFuture", "2026-12-20", {false, false, false}, "2026-12-20"}),
    testing_support::CaseName());

TEST_F(RewardsTest, OpeningThePanelAgainOnTheSameDayUnlocksNothing) {
    store().SetString("PlayDateOld", "2026-12-16");
    LoadOnline();
    Click(kDailyButton);
    Click(kRewardButtons[1]);
    EXPECT_EQ(Unlocked(), (std::vector<bool>{false, false, false}));
    Click(kDailyPanel + "/CloseButton");
    EXPECT_FALSE(IsShown(kDailyPanel));

    // The first opening stored today's date, so this one counts zero days. The single "Other Days"
    // line confirms that the reward branch did not run again.
    Click(kDailyButton);
    EXPECT_TRUE(IsShown(kDailyPanel));
    EXPECT_EQ(Unlocked(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(store().GetString("PlayDateOld"), "2026-12-17 00:00:00");
    EXPECT_EQ(ConsoleCount("Other Days"), 1);
}

TEST_F(RewardsTest, AClaimAddsToTheStoredCoinsAndDisablesThePressedButton) {
    // No last claim is stored, so opening the panel takes the first-game path and unlocks button
    // 0. The claim then gives 120 + 50 = 170, and the store, the label, the console and the wallet
    // must all agree on it.
    store().SetInt("Coin", 120);
    LoadOnline();
    Click(kDailyButton);
    Click(kRewardButtons[0]);  // bound with 50
    EXPECT_EQ(store().GetInt("Coin"), 170);
    EXPECT_EQ(Text(kMenu + "/CoinText"), "170");
    EXPECT_TRUE(ConsoleHas("Coins:170"));
    EXPECT_FALSE(Interactable(kRewardButtons[0]));
    // The wallet counts the claim too, so what it saves later keeps it.
    EXPECT_EQ(game::UIManager::instance->coinsTotal, 170);
}

// A connectivity check without an answer, or a time service without a date: the console
// says so or nothing happens, the daily button stays off, nothing is written, and the menu
// goes on.
struct FailureCase {
    const char* name;
    const char* pingPath;    // empty: nothing listens
    const char* datePath;    // the time service's path
    const char* dateAnswer;  // empty: the service's usual answer
    // The expected outcome of the connectivity check alone; when it is true, the failure lies in
    // the date answer.
    bool online;
};
class DailyFailure : public RewardsTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(DailyFailure, LeavesTheButtonOffAndTheStoreAlone) {
    const FailureCase& c = GetParam();
    store().SetInt("Coin", 7);
    // Taken after the coins are set and before anything loads, so the comparison at the end covers
    // the whole store and not just the keys of the daily reward.
    json before = store().Dump();
    // The answer has to be in place before LoadMenu, which sends the request and waits for the
    // reply.
    if (*c.dateAnswer) service_.SetDateAnswer(c.dateAnswer);
    std::string ping = *c.pingPath ? service_.Url(c.pingPath) : "http://127.0.0.1:1/";
    LoadMenu(ping, service_.Url(c.datePath));
    // Thirty more frames let the menu run on after the failure, so that a late write or a logged
    // error would show in the checks below.
    Step(30);
    EXPECT_EQ(ConsoleHas("Not connected to Internet"), !c.online);
    EXPECT_EQ(ConsoleHas("Successful Internet connection"), c.online);
    EXPECT_FALSE(Interactable(kDailyButton));
    EXPECT_EQ(Get<DailyReward>("/DailyReward").sDate, "");
    // The click must have no effect, because the button was never enabled.
    Click(kDailyButton);
    EXPECT_FALSE(IsShown(kDailyPanel));
    json after = store().Dump();
    // Erasing a key that is not there does nothing, so this also holds if the wallet has not
    // written its defaults.
    after.erase("Plank");  // the wallet's first-run defaults
    after.erase("Jewel");
    EXPECT_EQ(after, before);
    EXPECT_EQ(engine().errorCount(), 0);
}

// The first five cases fail the connectivity check, so their usual date path is never used; an
// empty body counts as offline even though the server answered. The others pass it and break the
// date: no usable reply, no currentDateTime entry, seven characters where a full date takes ten,
// and a text long enough that is not a date.
INSTANTIATE_TEST_SUITE_P(
    Table, DailyFailure,
    ::testing::Values(FailureCase{"RefusedConnection", "", "/api/json/est/now", "", false},
                      FailureCase{"TimeOut", "/silent", "/api/json/est/now", "", false},
                      FailureCase{"ErrorStatus", "/status/500", "/api/json/est/now", "", false},
                      FailureCase{"EmptyBody", "/empty", "/api/json/est/now", "", false},
                      FailureCase{"TenMegabyteBody", "/huge", "/api/json/est/now", "", false},
                      FailureCase{"TimeServiceTimesOut", "/", "/silent", "", true},
                      FailureCase{"TimeServiceErrorStatus", "/", "/status/500", "", true},
                      FailureCase{"TimeServiceTenMegabyteBody", "/", "/huge", "", true},
                      FailureCase{"NoMarker", "/", "/api/json/est/now",
                                  R"({"utcOffset":"-05:00:00"})", true},
                      FailureCase{"FewerThanTenCharacters", "/", "/api/json/est/now",
                                  R"({"currentDateTime":"2026-12"})", true},
                      FailureCase{"UnparseableDate", "/", "/api/json/est/now",
                                  R"({"currentDateTime":"'; DROP TABLE x;--"})", true}),
    testing_support::CaseName());

TEST_F(RewardsTest, AStoredLastClaimThatDoesNotParseStopsBeforeThePanel) {
    // The service's own date is fine here, so the button is enabled; it is the stored text that
    // cannot be read as a date. The click gives up before showing the panel and leaves that text
    // in the store.
    store().SetString("PlayDateOld", "the day before");
    LoadOnline();
    ASSERT_TRUE(Interactable(kDailyButton));
    Click(kDailyButton);
    EXPECT_FALSE(IsShown(kDailyPanel));
    EXPECT_EQ(Unlocked(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(store().GetString("PlayDateOld"), "the day before");
    EXPECT_EQ(engine().errorCount(), 0);
}

TEST_F(RewardsTest, TheLevelRewardPaysHidesItsPanelAndDisablesThePressedButton) {
    store().SetInt("Coin", 5);
    LoadOnline();
    Click(kMenu + "/LevelRewardButton");
    ASSERT_TRUE(IsShown(kMenu + "/LevelRewardPanel"));
    Click(kMenu + "/LevelRewardPanel/TenCoins");
    EXPECT_FALSE(IsShown(kMenu + "/LevelRewardPanel"));
    EXPECT_EQ(store().GetInt("Coin"), 15);
    EXPECT_EQ(Text(kMenu + "/CoinText"), "15");
    EXPECT_TRUE(ConsoleHas("Coins:15"));
    // The panel closed itself when it paid 10 on top of 5, so it is opened again to show that the
    // pressed button stays disabled while the other reward can still be taken.
    Click(kMenu + "/LevelRewardButton");
    EXPECT_FALSE(Interactable(kMenu + "/LevelRewardPanel/TenCoins"));
    EXPECT_TRUE(Interactable(kMenu + "/LevelRewardPanel/OneCoin"));
    Click(kMenu + "/LevelRewardPanel/CloseButton");
    EXPECT_FALSE(IsShown(kMenu + "/LevelRewardPanel"));
}

// The scene's `delete` switch: the shipped scenes leave it off (the tests above keep their
// stores), a scene that sets it starts from an empty store.
TEST_F(RewardsTest, ASceneThatAsksErasesTheStoreWhenItStarts) {
    store().SetInt("Coin", 40);
    store().SetString("PlayDateOld", "2026-12-16");
    // A minimal scene in place of the runner's menu. One label serves both as the coin text and as
    // the panel, which is enough for the component to start.
    json coins = {{"name", "Coins"}, {"components", {{{"type", "RichTextLabel"}}}}};
    json reward = {{"name", "LevelReward"},
                   {"components",
                    {{{"type", "LevelReward"},
                      {"coinText", "/Coins"},
                      {"levelRewardPanel", "/Coins"},
                      {"delete", true}}}}};
    LoadScene({{"objects", {coins, reward}}});
    Step();
    // A store without keys dumps as an empty object, not as null. The label reads 0 because the
    // coins are gone, and showing that 0 has not written the key back.
    EXPECT_EQ(store().Dump(), json::object());
    EXPECT_EQ(Text("/Coins"), "0");
}

}  // namespace
