/*
 * Unlocks one of three reward buttons depending on how many days have passed since the last
 * recorded claim. `Start` shows the coins and begins a chain of web requests: the first tests the
 * connection, the second fetches the date into `sDate` and enables the daily button. Pressing that
 * button leads through `DailyPanel` to `DailyCheck`, which compares `sDate` with the date in the
 * store, unlocks a button and records the new date. `Reward` then only pays out and does no date
 * check of its own.
 */
#include "game/economy/DailyReward.h"

#include <optional>

#include "engine/platform/PreferenceStore.h"
#include "engine/reflect/LoadContext.h"
#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/DateTime.h"
#include "game/economy/CoinBalances.h"

namespace game {

namespace {

// Positions in `rewardButton`, so the order of the buttons in the scene decides which one is
// unlocked.
constexpr size_t kFirstClaim = 0, kNextDay = 1, kAfterABreak = 2;

// The date in the time service's answer: the first 10 characters after the first marker, and
// only when they read as a date.
std::optional<std::string> DateInAnswer(const std::string& answer) {
    static const std::string kMarker = "currentDateTime\":\"";
    constexpr size_t kDateLength = 10;
    size_t marker = answer.find(kMarker);
    if (marker == std::string::npos) return std::nullopt;
    std::string date = answer.substr(marker + kMarker.size(), kDateLength);
    // An answer that ends soon after the marker gives a shorter piece, even an empty one, and is
    // turned down here.
    if (date.size() < kDateLength || !engine::ParseDateTime(date)) return std::nullopt;
    return date;
}

}  // namespace

void DailyReward::Register(engine::Registry& registry) {
    registry.Register<DailyReward>("DailyReward")
        .Field("url", &DailyReward::url)
        .Field("urlDate", &DailyReward::urlDate)
        .State("sDate", &DailyReward::sDate)
        .Field("coinText", &DailyReward::coinText)
        .Field("note", &DailyReward::note)
        .Field("rewardCoin", &DailyReward::rewardCoin)
        .Field("rewardButton", &DailyReward::rewardButton)
        .Field("dailyButton", &DailyReward::dailyButton)
        .Field("dailyPanel", &DailyReward::dailyPanel)
        .Field("delete", &DailyReward::delete_)
        .Check([](const DailyReward& daily, engine::LoadContext& c) {
            // The highest index is 2, so at least three buttons are required before `DailyCheck`
            // may index them.
            c.RequireAtLeast("rewardButton", daily.rewardButton.size(), kAfterABreak + 1);
        })
        .Method("DailyPanel", &DailyReward::DailyPanel)
        .Method("DailyCheck", &DailyReward::DailyCheck)
        .Method("Reward", &DailyReward::Reward)
        .Method("CloseButton", &DailyReward::CloseButton);
}

void DailyReward::Start() {
    ShowStoredCoins(*this, delete_, *coinText);
    StartSequence(CheckInternet());
}

engine::TimedSequence DailyReward::CheckInternet() {
    std::string answer = co_await engine().web.Get(url);
    // An empty answer counts as being offline. The chain ends here, so no date is fetched and the
    // daily button is not enabled.
    if (answer.empty()) {
        Log("Not connected to Internet");
        if (note) note->text = "No connection";
        co_return;
    }
    Log("Successful Internet connection");
    StartSequence(CheckDate());
}

engine::TimedSequence DailyReward::CheckDate() {
    std::string answer = co_await engine().web.Get(urlDate);
    std::optional<std::string> date = DateInAnswer(answer);
    // Leaves `sDate` and the daily button untouched when the answer holds no readable date.
    if (!date) co_return;
    sDate = *date;
    Log(sDate);
    dailyButton->interactable = true;
}

void DailyReward::DailyPanel() {
    if (!DailyCheck()) return;
    dailyPanel->SetActive(true);
}

bool DailyReward::DailyCheck() {
    engine::PreferenceStore& store = engine().store;
    std::string lastClaimText = store.GetString("PlayDateOld");
    std::optional<engine::DateTime> today = engine::ParseDateTime(sDate);
    // Before `CheckDate` has succeeded `sDate` does not read as a date, so an early call changes
    // nothing and keeps the panel closed.
    if (!today) return false;
    if (lastClaimText.empty()) {
        Log("First Game");
        Log("First reward");
        rewardButton[kFirstClaim]->interactable = true;
        // The day is recorded when the button is unlocked, not when the reward is paid. Opening
        // the panel again on the same day finds 0 days passed and unlocks nothing more.
        store.SetString("PlayDateOld", sDate);
        store.SetInt("PlayGameCount", 1);
        return true;
    }
    std::optional<engine::DateTime> lastClaim = engine::ParseDateTime(lastClaimText);
    if (!lastClaim) return false;
    long long days = engine::WholeDaysBetween(*lastClaim, *today);
    // Also covers a stored date later than today's: the panel opens, but no button is unlocked and
    // the stored date stays.
    if (days <= 0) return true;
    // A claim one day after the last takes the next-day button; after three days it takes the
    // break button.
    if (days == 1) {
        Log("Other Days");
        rewardButton[kNextDay]->interactable = true;
    } else {
        rewardButton[kAfterABreak]->interactable = true;
    }
    store.SetString("PlayDateOld", engine::FormatDateTime(*today));
    return true;
}

void DailyReward::Reward(int count) {
    RewardStoredCoins(*this, count, *coinText);
}

void DailyReward::CloseButton() {
    dailyPanel->SetActive(false);
}

}  // namespace game
