/*
 * Drives the in-game display: level and coin labels, progress bars, menus that fade out, and a
 * feedback text that rises and vanishes. `Start` fills the labels from `GameManager` and the
 * store, then schedules the menu fades, which run on as tweens after the calls return. Feedback
 * requests go through `StartFeedbackText` into the timed sequence `MoveTextInTime`, while
 * `ShowFeedbackText` does a single step of a similar rise for callers that repeat it themselves.
 * The theme bar is computed from the `level` member, which the label methods do not set.
 */
#include "game/economy/InGameView.h"

#include "engine/platform/PreferenceStore.h"
#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/script/TimedSequence.h"
#include "engine/text/NumberFormat.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "game/flow/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/SavedCount.h"
#include "game/flow/ScoreText.h"

namespace game {

namespace {

constexpr int kPickupSound = 0;
// Above the 0-to-1 scale on purpose: the text renders opaque white while it rises.
constexpr engine::Color kRisingColor{255, 255, 255, 255};
// An alpha of 0 hides the text while its object stays active.
constexpr engine::Color kHiddenColor{0, 0, 0, 0};

engine::RectTransform& RectOf(const engine::Component& label) {
    return engine::Ref<engine::RectTransform>(
               label.gameObject().GetComponent<engine::RectTransform>())
        .Required();
}

}  // namespace

// The HUD's copy of the score side is counted by its operations, so it is not a scene field.
// ShowFeedbackTextForCollectible and ShowFloatingText are reached from code only.
void InGameView::Register(engine::Registry& registry) {
    registry.Register<InGameView>("InGameView")
        .Field("cLevelText", &InGameView::cLevelText)
        .Field("nLevelText", &InGameView::nLevelText)
        .Field("fill", &InGameView::fill)
        .State("level", &InGameView::level)
        .State("levelCounter", &InGameView::levelCounter)
        .State("startDistance", &InGameView::startDistance)
        .State("distance", &InGameView::distance)
        .Field("finish", &InGameView::finish)
        .Field("hand", &InGameView::hand)
        .Field("levelNo", &InGameView::levelNo)
        .Field("swipeText", &InGameView::swipeText)
        .Field("cityText", &InGameView::cityText)
        .Field("cThemeText", &InGameView::cThemeText)
        .Field("nThemeText", &InGameView::nThemeText)
        .Field("cThemeImage", &InGameView::cThemeImage)
        .Field("nThemeImage", &InGameView::nThemeImage)
        .Field("fillTheme", &InGameView::fillTheme)
        .Field("themeProgressBar", &InGameView::themeProgressBar)
        .State("oldScore", &InGameView::oldScore)
        .State("score", &InGameView::score)
        .State("highScore", &InGameView::highScore)
        .State("winScore", &InGameView::winScore)
        .Field("coinText", &InGameView::coinText)
        .Field("plankText", &InGameView::plankText)
        .Field("jewelText", &InGameView::jewelText)
        .Field("feedbackText", &InGameView::feedbackText)
        .Field("playerText", &InGameView::playerText)
        .Field("highScoreUI", &InGameView::highScoreUI)
        .Field("testText", &InGameView::testText)
        .Field("feedbacktextmaxY", &InGameView::feedbacktextmaxY)
        .Field("textwaitInterval", &InGameView::textwaitInterval)
        .Field("feedbacktextPos", &InGameView::feedbacktextPos)
        .Field("playertextPos", &InGameView::playertextPos)
        .Field("textmoveSpeed", &InGameView::textmoveSpeed)
        .Field("feedbackMessages", &InGameView::feedbackMessages)
        .StaticState("instance", &InGameView::instance)
        .Field("floatingText", &InGameView::floatingText)
        .Field("playerMenuDialogText", &InGameView::playerMenuDialogText)
        .Field("playerMenuNameText", &InGameView::playerMenuNameText)
        .Field("playerEmot", &InGameView::playerEmot)
        .Field("playerMenuBgImage", &InGameView::playerMenuBgImage)
        .Field("statusMenuDialogText", &InGameView::statusMenuDialogText)
        .Field("statusMenuNameText", &InGameView::statusMenuNameText)
        .Field("statusEmot", &InGameView::statusEmot)
        .Field("statusMenuBgImage", &InGameView::statusMenuBgImage)
        .Field("statusMenu", &InGameView::statusMenu)
        .Field("fadeInterval", &InGameView::fadeInterval)
        .Field("delayAmount", &InGameView::delayAmount)
        .Field("missionMenuDialogText", &InGameView::missionMenuDialogText)
        .Field("missionMenuNameText", &InGameView::missionMenuNameText)
        .Field("missionEmot", &InGameView::missionEmot)
        .Field("missionMenuBgImage", &InGameView::missionMenuBgImage)
        .Field("missionFadeInterval", &InGameView::missionFadeInterval)
        .Field("missionDelayAmount", &InGameView::missionDelayAmount)
        .Method("InitializeMenu", &InGameView::InitializeMenu)
        .Method("SetProgressBar", &InGameView::SetProgressBar)
        .Method("IncreaseProgressBarAmount", &InGameView::IncreaseProgressBarAmount)
        .Method("AddCoins", &InGameView::AddCoins)
        .Method("RemoveCoins", &InGameView::RemoveCoins)
        .Method("AddPlanks", &InGameView::AddPlanks)
        .Method("RemovePlanks", &InGameView::RemovePlanks)
        .Method("AddJewels", &InGameView::AddJewels)
        .Method("RemoveJewels", &InGameView::RemoveJewels)
        .Method("FadePlayerMenu", &InGameView::FadePlayerMenu)
        .Method("FadeStatusMenu", &InGameView::FadeStatusMenu)
        .Method("UnFadeStatusMenu", &InGameView::UnFadeStatusMenu)
        .Method("ShowFeedbackTextGeneric", &InGameView::ShowFeedbackTextGeneric)
        .Method("MoveTextInTime", &InGameView::MoveTextInTime)
        .Method("ShowFeedbackText", &InGameView::ShowFeedbackText)
        .Method("SetThemeProgressBarUI", &InGameView::SetThemeProgressBarUI)
        .Method("DecrementScore", &InGameView::DecrementScore)
        .Method("MultiplyScore", &InGameView::MultiplyScore)
        .Method("ShowBonusText", &InGameView::ShowBonusText);
}

void InGameView::Start() {
    InitializeMenu();
    FadePlayerMenu();
    FadeStatusMenu();
}

void InGameView::InitializeMenu() {
    // `GameManager::instance` must be set before this component starts. At level 4 the labels read
    // 4 and 5.
    int current = GameManager::instance->level;
    nLevelText->text = std::to_string(AddToCount(*this, "Level", current, 1));
    cLevelText->text = std::to_string(current);
    coinText->text = std::to_string(engine().store.GetInt("Coin"));
}

// The parameter hides the member of the same name. Only the labels change here;
// `SetThemeProgressBarUI` goes on using the member.
void InGameView::SetProgressBar(int level) {
    nLevelText->text = std::to_string(AddToCount(*this, "Level", level, 1));
    cLevelText->text = std::to_string(level);
}

void InGameView::IncreaseProgressBarAmount(float i) {
    fill->SetFillAmount(i);
}

// Starts one tween for each graphic and returns without waiting. Each reference is dereferenced,
// so none in the list may be empty. `fadeInterval` is the length of the fade and `delay` the wait
// before it, and both menus share the same length.
void InGameView::Fade(std::initializer_list<engine::Ref<engine::Graphic>> targets, float alpha,
                      float delay) {
    for (const auto& target : targets)
        engine::Tweens::Fade(*target, alpha, fadeInterval).SetDelay(delay);
}

void InGameView::FadePlayerMenu() {
    Fade({playerMenuNameText, playerMenuDialogText, playerEmot, playerMenuBgImage}, 0, delayAmount);
}

void InGameView::FadeStatusMenu() {
    // Twice the player menu's delay, so the status menu goes after it: with a delay of 3 the
    // player menu begins to fade at 3 seconds and this one at 6.
    Fade({statusMenuNameText, statusMenuDialogText, statusEmot, statusMenuBgImage}, 0,
         2 * delayAmount);
}

void InGameView::UnFadeStatusMenu() {
    // The menu object has to be active for its graphics to be seen while they fade.
    statusMenu->SetActive(true);
    Fade({statusMenuNameText, statusMenuDialogText, statusEmot, statusMenuBgImage}, 255,
         delayAmount);
    // Both delays count from this call. With a delay of 2 and a fade of 1 second, the menu fades
    // in from 2 to 3 and out from 4 to 5. A fade longer than the delay would make the two overlap.
    FadeStatusMenu();
}

void InGameView::ShowFeedbackTextGeneric() {
    Log("ShowFeedbackTextGeneric called");
    StartFeedbackText();
}

// The collectible itself is not looked at; apart from the sound and the log line, the result is
// the same as for `ShowFeedbackTextGeneric`.
void InGameView::ShowFeedbackTextForCollectible(Collectible*) {
    Log("ShowFeedbackTextForCollectible called");
    AudioManager::instance->PlaySFX(kPickupSound);
    StartFeedbackText();
}

void InGameView::StartFeedbackText() {
    // Nothing to pick from: no text rather than a read past the end.
    if (feedbackMessages.empty()) return;
    StartSequence(MoveTextInTime());
}

// Expects `feedbackMessages` to hold at least one entry, which `StartFeedbackText` checks before
// starting it.
engine::TimedSequence InGameView::MoveTextInTime() {
    int i = engine().random.Range(0, static_cast<int>(feedbackMessages.size()));
    float alpha = 255;
    // The same number picks the message and its sprite, so message 2 is shown with sprite 2.
    // Reordering the messages changes which sprite goes with each.
    feedbackText->text =
        feedbackMessages.at(static_cast<size_t>(i)) + " <sprite=" + std::to_string(i) + ">";
    feedbackText->gameObject().SetActive(true);
    while (true) {
        // Fetched anew on each pass, so no reference to the rectangle is held across the wait
        // below.
        engine::RectTransform& rect = RectOf(*feedbackText);
        float y = rect.anchoredPosition.y;
        // The rise ends at the height of `feedbacktextPos`. If the text already stands there or
        // higher, the loop ends without a single step.
        if (y >= feedbacktextPos.y) break;
        // Drops by 1 a pass and stops at 0. Since values above 1 still render opaque, the text
        // stays fully visible until pass 254 brings alpha down to 1, and the next pass makes it 0.
        if (alpha > 0) alpha -= 1;
        feedbackText->color = {255, 255, 255, alpha};
        // Each pass moves by one frame's worth of speed: at a speed of 100 and a frame of 0.02
        // seconds that is 2 units, so a height of 100 takes 50 passes. x is held at 0.
        rect.anchoredPosition = {0, y + textmoveSpeed * engine().time.deltaTime};
        co_await engine::Seconds{textwaitInterval};
    }
    feedbackText->color = kHiddenColor;
    // Puts the text back at the bottom. Without this the next run would find it at the top already
    // and end at once.
    RectOf(*feedbackText).anchoredPosition = {0, 0};
}

// Makes one step per call, so it has to be called repeatedly for the text to rise. It picks no
// message and shows whatever text the label holds. The call that finds the text at the top hides
// it and resets it, and the call after that starts a new rise.
void InGameView::ShowFeedbackText() {
    feedbackText->gameObject().SetActive(true);
    engine::RectTransform& rect = RectOf(*feedbackText);
    float y = rect.anchoredPosition.y;
    if (y < feedbacktextPos.y) {
        feedbackText->color = kRisingColor;
        rect.anchoredPosition = {0, y + textmoveSpeed * engine().time.deltaTime};
    } else {
        feedbackText->color = kHiddenColor;
        rect.anchoredPosition = {0, 0};
    }
}

void InGameView::SetThemeProgressBarUI() {
    // A theme lasts five levels.
    int L = level;
    // Past the third theme there is no bar to fill, so it is hidden and its fill is left as it
    // was.
    if (L > 15) {
        themeProgressBar->SetActive(false);
        return;
    }
    // Finds the first level of the current theme: 1 for levels up to 5, 6 for 6 to 10, and 11 for
    // 11 to 15.
    int themeStart = L < 6 ? 1 : L <= 10 ? 6 : 11;
    // The cast comes before the division, because whole-number division would give 0 throughout.
    // Level 8 gives (8 - 6) / 5 = 0.4. The last level of a theme gives 0.8, and the next level
    // starts again from 0.
    float amount = static_cast<float>(L - themeStart) / 5;
    fillTheme->SetFillAmount(amount);
    Log("Fill Amount: " + engine::FormatNumber(amount));
    Log("Level: " + std::to_string(L));
}

void InGameView::DecrementScore(int amount) {
    // The HUD never loads the balance itself; start from the stored one, so a spend cannot
    // overwrite the saved coins with a balance of zero.
    oldScore = engine().store.GetFloat("Coin") - static_cast<float>(amount);
    // With 120 stored and an amount of 30, both the store and `oldScore` end at 90, whatever
    // `oldScore` held before.
    engine().store.SetFloat("Coin", oldScore);
    Log("Coins:" + engine::FormatNumber(oldScore));
}

void InGameView::ShowFloatingText(const engine::Vector3& p, float _score) {
    FloatPlusText(*this, floatingText, p, _score);
}

void InGameView::ShowBonusText(const engine::Vector3& p) {
    FloatBonusText(*this, floatingText, p);
}

}  // namespace game
