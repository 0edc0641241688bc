// End to end: the built `arcade` plays the runner's shipped reward and shop scripts against a
// local time service, its addresses given with --set.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/RunBinary.h"
#include "app/ShippedPlay.h"
#include "support/LocalTimeService.h"

namespace {

using nlohmann::json;

// Runs the daily reward and shop scripts in the built program and compares the transcript, the
// saved store and the inspected objects with what a player should get. The fixture's Play keeps
// the numbered lines in a member and returns them as bare texts; checks on dump that follow it
// concern the latest run. Runs within one test share a store, so a second run continues from the
// coins and date the first one saved, unless the test removes the store file in between. The date
// comes from a local service, which keeps the outcome independent of the real day.
const std::string kMenu = "/Canvas/MainMenuView";

class ShippedRewards : public app_tests::ShippedPlay {
protected:
    ShippedRewards() : ShippedPlay("runner") {}

    // Flags and values alternate, so the result can be appended to an argument list as it stands.
    std::vector<std::string> ServiceSettings() const {
        return {"--set", "DailyReward.url=" + service_.PingUrl(), "--set",
                "DailyReward.urlDate=" + service_.DateUrl()};
    }

    // Plays a shipped script on the scratch store; the transcript without frame numbers.
    std::vector<std::string> Play(const std::string& script,
                                  const std::vector<std::string>& settings,
                                  const std::vector<std::string>& inspect = {}) {
        std::vector<std::string> args = {"--script", Script(script)};
        args.insert(args.end(), settings.begin(), settings.end());
        lines = RunLines(WithInspected(args, inspect));
        // Checked here for the tests that use Play; a failure is recorded but the texts are still
        // returned.
        EXPECT_EQ(dump["errors"], 0);
        return Texts(lines);
    }

    bool Interactable(const std::string& path) {
        json button = Component(path, "Button");
        // Anything but an object counts as not interactable, so a path must be inspected before a
        // false says something about its button.
        return button.is_object() && button["interactable"].get<bool>();
    }

    // GoogleTest builds a new fixture for each test, so a date set in one test does not reach
    // another.
    testing_support::LocalTimeService service_;
    std::vector<std::string> lines;
};

TEST_F(ShippedRewards, DailyFirstUnlocksTheFirstClaimAndStoresTheDate) {
    std::vector<std::string> texts =
        Play("daily-first.json", ServiceSettings(), {kMenu + "/DailyPanel/FirstClaim"});
    ExpectInOrder(texts, {"console: Successful Internet connection", "console: 2026-12-17",
                          "input: click " + kMenu + "/DailyButton", "console: First Game",
                          "console: First reward",
                          "input: click " + kMenu + "/DailyPanel/FirstClaim", "console: Coins:50"});
    EXPECT_EQ(dump["store"]["Coin"], 50);
    EXPECT_EQ(dump["store"]["PlayDateOld"], "2026-12-17");
    EXPECT_EQ(dump["store"]["PlayGameCount"], 1);
    EXPECT_FALSE(Interactable(kMenu + "/DailyPanel/FirstClaim"));
}

TEST_F(ShippedRewards, DailyNextDayAfterTheFirstClaimTheDayBefore) {
    service_.SetDate("2026-12-16");
    // This run is the set-up: it leaves 50 coins and the date of the 16th in the store for the
    // second run.
    Play("daily-first.json", ServiceSettings());
    service_.SetDate("2026-12-17");
    std::vector<std::string> texts = Play("daily-next-day.json", ServiceSettings());
    ExpectInOrder(texts, {"console: 2026-12-17", "input: click " + kMenu + "/DailyButton",
                          "console: Other Days", "input: click " + kMenu + "/DailyPanel/NextDay",
                          "console: Coins:150"});
    // 50 from the first day plus 100 for the next one; a lost store could not give 150.
    EXPECT_EQ(dump["store"]["Coin"], 150);
    EXPECT_EQ(dump["store"]["PlayDateOld"], "2026-12-17 00:00:00");
}

TEST_F(ShippedRewards, DailyOfflineLeavesTheButtonOffAndSaysWhy) {
    std::vector<std::string> texts =
        Play("daily-offline.json", {"--set", "DailyReward.url=http://127.0.0.1:1/"},
             {kMenu + "/DailyNote"});
    EXPECT_EQ(Field(kMenu + "/DailyNote", "TextLabel", "text"), "No connection");
    ExpectInOrder(
        texts, {"console: Not connected to Internet",
                "input: click " + kMenu + "/DailyButton ignored: the button is not interactable"});
    // Compares just the start of the line, so the wording after "no answer" is free to differ.
    EXPECT_NE(std::find_if(texts.begin(), texts.end(),
                           [](const std::string& t) {
                               return t.starts_with("web: GET http://127.0.0.1:1/: no answer");
                           }),
              texts.end());
    EXPECT_FALSE(dump["store"].contains("PlayDateOld"));
}

// The scenes' own addresses are the public services: headless, they are never asked.
TEST_F(ShippedRewards, WithoutSettingsAHeadlessRunStaysOnThisMachine) {
    std::vector<std::string> texts = Play("daily-offline.json", {});
    ExpectInOrder(texts, {"web: GET https://www.example.com/: no answer (a headless run only "
                          "reaches this machine)",
                          "console: Not connected to Internet"});
}

TEST_F(ShippedRewards, ShopBuyRefusesAt50CoinsAndBuysAt51) {
    std::vector<std::string> texts =
        Play("shop-buy.json", ServiceSettings(), {kMenu + "/ShopPanel/Note"});
    ExpectInOrder(texts,
                  {"console: Coins:50", "input: click " + kMenu + "/ShopPanel/FloorColorButton",
                   "console: Coins:51", "input: click " + kMenu + "/ShopPanel/FloorColorButton",
                   "console: Before DecreaseCoins called", "console: Coins:1 decreased"});
    // Both clicks hit the same button, at 50 and at 51 coins, and one purchase goes through: 51 -
    // 50 leaves the 1 coin stored.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "console: Before DecreaseCoins called"), 1);
    EXPECT_EQ(dump["store"]["Coin"], 1);
    // The refusal says why on the shop's card; the purchase clears it.
    EXPECT_EQ(Field(kMenu + "/ShopPanel/Note", "TextLabel", "text"), "");
    std::filesystem::remove(store());
    std::vector<std::string> refused = ServiceSettings();
    // Ends the run after the refusal and before the purchase that would clear the note.
    refused.insert(refused.end(), {"--frames", "55"});
    Play("shop-buy.json", refused, {kMenu + "/ShopPanel/Note"});
    EXPECT_EQ(Field(kMenu + "/ShopPanel/Note", "TextLabel", "text"), "Not enough coins");
}

TEST_F(ShippedRewards, ARunAgainstTheLocalServiceRepeatsExactly) {
    Play("shop-buy.json", ServiceSettings());
    std::vector<std::string> first = lines;
    // Without this the second run would start from the 1 coin left by the first and its transcript
    // would differ.
    std::filesystem::remove(store());
    Play("shop-buy.json", ServiceSettings());
    EXPECT_EQ(lines, first);
}

TEST_F(ShippedRewards, ASettingForNoSuchFieldIsBadInput) {
    app_tests::BinaryResult r = app_tests::RunArcadeBinary(
        {"--headless", "--frames", "1", "--set", "DailyReward.address=http://127.0.0.1:1/"},
        folder_);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "arcade: --set: DailyReward has no field \"address\"\n");
    // No dot before the equals sign, so the setting is refused for its form, not for an unknown
    // field.
    r = app_tests::RunArcadeBinary({"--headless", "--frames", "1", "--set", "url=x"}, folder_);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("a setting reads TYPE.FIELD=TEXT"), std::string::npos) << r.err;
}

}  // namespace
