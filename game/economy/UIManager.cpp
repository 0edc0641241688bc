/*
 * Holds the running totals of coins, planks and jewels and switches between the game's screens.
 * Awake publishes the shared instance, and Start loads the totals from the preference store or
 * writes the defaults there. Later changes go through AddToCount, whose result becomes the new
 * total and is passed to the in-game view. The three getters read the store instead of the
 * members, so the store has to keep up with the totals. Screen changes set the visibility of whole
 * objects, and the menu slides run as tweens.
 */
#include "game/economy/UIManager.h"

#include "engine/platform/PreferenceStore.h"
#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Singleton.h"
#include "game/economy/InGameView.h"
#include "game/economy/LoseView.h"
#include "game/economy/MainMenuView.h"
#include "game/economy/WinView.h"
#include "game/flow/SavedCount.h"

namespace game {

namespace {
void Show(engine::Component& screen, bool visible) {
    screen.gameObject().SetActive(visible);
}
}  // namespace

// The three totals are loaded from the store and counted by the run, so they are not scene
// fields.
void UIManager::Register(engine::Registry& registry) {
    registry.Register<UIManager>("UIManager")
        .Field("inGameView", &UIManager::inGameView)
        .Field("winView", &UIManager::winView)
        .Field("loseView", &UIManager::loseView)
        .Field("mainMenuView", &UIManager::mainMenuView)
        .StaticState("instance", &UIManager::instance)
        .State("coinsTotal", &UIManager::coinsTotal)
        .State("planksTotal", &UIManager::planksTotal)
        .State("jewelsTotal", &UIManager::jewelsTotal)
        .Field("missionMenu", &UIManager::missionMenu)
        .Method("ResetViewsToStart", &UIManager::ResetViewsToStart)
        .Method("ResetViewsToLose", &UIManager::ResetViewsToLose)
        .Method("ResetViewsToWin", &UIManager::ResetViewsToWin)
        .Method("SlideMenu", &UIManager::SlideMenu)
        .Method("SaveCoins", &UIManager::SaveCoins)
        .Method("AddCoinsToInGameView", &UIManager::AddCoinsToInGameView)
        .Method("AddPlanksToInGameView", &UIManager::AddPlanksToInGameView)
        .Method("AddJewelsToInGameView", &UIManager::AddJewelsToInGameView)
        .Method("DecreaseCoins", &UIManager::DecreaseCoins)
        .Method("DecreasePlanks", &UIManager::DecreasePlanks)
        .Method("DecreaseJewels", &UIManager::DecreaseJewels);
}

void UIManager::Awake() {
    // Claimed in Awake rather than Start, because other components, WinView among them, use the
    // instance in their own Start.
    engine::ClaimSingleton(instance, *this);
}

void UIManager::Start() {
    auto& store = engine().store;
    // A missing key is written back at once with the member's present value, so that GetCoins
    // finds an entry from then on.
    if (store.HasKey("Coin"))
        coinsTotal = store.GetInt("Coin");
    else
        store.SetInt("Coin", coinsTotal);

    // Remembered in a variable because the key exists after the else branch has run, and the log
    // line below still has to tell a first run from a later one.
    bool planksKnown = store.HasKey("Plank");
    if (planksKnown) {
        planksTotal = store.GetInt("Plank");
    } else {
        // Planks start at 3 on a first run, whatever value the member held.
        planksTotal = 3;
        store.SetInt("Plank", 3);
    }
    // Of the three totals, this is the one that Start itself sends to the in-game view.
    inGameView->AddPlanks(planksTotal);
    Log((planksKnown ? "Planks Total:" : "Planks Total Init:") + std::to_string(planksTotal));

    if (store.HasKey("Jewel"))
        jewelsTotal = store.GetInt("Jewel");
    else
        store.SetInt("Jewel", jewelsTotal);

    Show(*mainMenuView, true);
    Show(*inGameView, false);
    Show(*loseView, false);
}

void UIManager::ResetViewsToStart() {
    Show(*mainMenuView, false);
    Show(*inGameView, true);
    Show(*winView, false);
    Show(*loseView, false);
    // The mission menu goes to an anchored position of (0, -300) as play begins, after the delay
    // set in SlideMissionMenu.
    SlideMissionMenu(0, -300);
}

void UIManager::ResetViewsToLose() {
    Show(*mainMenuView, false);
    Show(*inGameView, false);
    Show(*loseView, true);
}

void UIManager::ResetViewsToWin() {
    Show(*inGameView, false);
    Show(*winView, true);
    Show(*loseView, false);
}

void UIManager::SlideMissionMenu(int x, int y) {
    MoveAnchored(*missionMenu, {static_cast<float>(x), static_cast<float>(y)}, 0.65f);
}

// Brings the given rectangle to its anchor's origin with no delay, while SlideMissionMenu waits
// 0.65 seconds.
void UIManager::SlideMenu(engine::Ref<engine::RectTransform> rect) {
    MoveAnchored(*rect, {0, 0}, 0);
}

// Queues a quarter-second move in a straight line and returns at once. The position changes later,
// as the tween runner calls back.
void UIManager::MoveAnchored(engine::RectTransform& rect, engine::Vector2 target, float delay) {
    // The callbacks outlive this call, so they capture a Ref by value and not the reference
    // parameter.
    engine::Ref<engine::RectTransform> moved(rect);
    // Both callbacks share this start position. The first fills it in, so the slide begins from
    // where the rectangle is at that moment and not from where it was when the tween was queued.
    auto from = std::make_shared<engine::Vector2>();
    engine()
        .tweens
        .Add(
            rect, 0.25f, [moved, from] { *from = moved->anchoredPosition; },
            [moved, from, target](float t) {
                // Interpolates from start to target: from a y of 100 to -300, a t of 0.5 gives 100
                // + (-400 * 0.5) = -100.
                moved->anchoredPosition = *from + (target - *from) * t;
            })
        .SetDelay(delay);
}

void UIManager::SetNewLevelUI(int level) {
    inGameView->SetProgressBar(level);
}

void UIManager::IncreaseInGameProgressBar(float i) {
    inGameView->IncreaseProgressBarAmount(i);
}

void UIManager::SetInGameProgressBarFill(float i) {
    inGameView->IncreaseProgressBarAmount(i);
}

// Reads the stored number, not `coinsTotal`. The shop compares prices with this value.
int UIManager::GetCoins() const {
    return engine().store.GetInt("Coin");
}
int UIManager::GetPlanks() const {
    return engine().store.GetInt("Plank");
}
int UIManager::GetJewels() const {
    return engine().store.GetInt("Jewel");
}

void UIManager::AddCoinsToInGameView(int count) {
    // AddToCount takes the old total and the change and returns the new total. The view is then
    // given that total, not the amount added.
    coinsTotal = AddToCount(*this, "Coin", coinsTotal, count);
    inGameView->AddCoins(coinsTotal);
    Log("TOTAL Coins: " + std::to_string(coinsTotal));
}

void UIManager::AddPlanksToInGameView(int count) {
    planksTotal = AddToCount(*this, "Plank", planksTotal, count);
    inGameView->AddPlanks(planksTotal);
    Log("TOTAL Planks: " + std::to_string(planksTotal));
}

void UIManager::AddJewelsToInGameView(int count) {
    jewelsTotal = AddToCount(*this, "Jewel", jewelsTotal, count);
    inGameView->AddJewels(jewelsTotal);
    Log("TOTAL Jewels: " + std::to_string(jewelsTotal));
}

// The counterpart of AddCoinsToInGameView. It does not ask whether the balance covers the amount;
// ThemeManager does that before calling.
void UIManager::DecreaseCoins(int amount) {
    // Widening to long long before negating matters for the smallest int, whose negation does not
    // fit in an int.
    coinsTotal = AddToCount(*this, "Coin", coinsTotal, -static_cast<long long>(amount));
    engine().store.SetInt("Coin", coinsTotal);
    // RemoveCoins receives the total that remains, not the amount taken.
    inGameView->RemoveCoins(coinsTotal);
    Log("Coins:" + std::to_string(coinsTotal) + " decreased");
}

void UIManager::DecreasePlanks(int amount) {
    // The same steps as for coins, with the amount widened before it is negated.
    planksTotal = AddToCount(*this, "Plank", planksTotal, -static_cast<long long>(amount));
    engine().store.SetInt("Plank", planksTotal);
    inGameView->RemovePlanks(planksTotal);
    Log("Planks:" + std::to_string(planksTotal) + " decreased");
}

void UIManager::DecreaseJewels(int amount) {
    jewelsTotal = AddToCount(*this, "Jewel", jewelsTotal, -static_cast<long long>(amount));
    // Written here so that GetJewels returns the reduced total straight away.
    engine().store.SetInt("Jewel", jewelsTotal);
    inGameView->RemoveJewels(jewelsTotal);
    Log("Jewels:" + std::to_string(jewelsTotal) + " decreased");
}

// Saving also grants five coins, so calling it twice adds ten. The planks and jewels are stored as
// they stand.
void UIManager::SaveCoins() {
    coinsTotal = AddToCount(*this, "Coin", coinsTotal, 5);
    auto& store = engine().store;
    store.SetInt("Coin", coinsTotal);
    store.SetInt("Plank", planksTotal);
    store.SetInt("Jewel", jewelsTotal);
    Log("SAVED Coins:" + std::to_string(coinsTotal));
    Log("SAVED Planks:" + std::to_string(planksTotal));
    Log("SAVED Jewels:" + std::to_string(jewelsTotal));
}

// A pickup is worth a fixed two coins. The collectible is not looked at, so a null pointer does no
// harm here.
void UIManager::HandleCoinPickup(Collectible*) {
    AddCoinsToInGameView(2);
}

}  // namespace game
