/*
 * Credits the win bonus when the screen starts and, on the button press, plays the coin animations
 * and restarts the game after a pause. It depends on the shared UIManager, AudioManager and
 * GameManager instances.
 */
#include "game/economy/WinView.h"

#include "engine/anim/Animator.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"
#include "engine/script/TimedSequence.h"
#include "game/economy/UIManager.h"
#include "game/flow/AudioManager.h"
#include "game/flow/GameManager.h"

namespace game {

void WinView::Register(engine::Registry& registry) {
    registry.Register<WinView>("WinView")
        .Field("nextButton", &WinView::nextButton)
        .Field("coins", &WinView::coins)
        .Field("coinText", &WinView::coinText)
        .Field("rescueText", &WinView::rescueText)
        .StaticState("instance", &WinView::instance)
        .Method("NextButtonOnClick", &WinView::NextButtonOnClick)
        .Method("WaitForGivenTime", &WinView::WaitForGivenTime);
}

void WinView::Awake() {
    engine::ClaimSingleton(instance, *this);
}

void WinView::Start() {
    nextButton->onClick.AddListener(*this, [this] { NextButtonOnClick(); });
    UIManager& ui = *UIManager::instance;
    // The 30 coins are added first, so the label below shows a total that includes them.
    ui.AddCoinsToInGameView(30);
    coinText->text = std::to_string(ui.coinsTotal);
}

void WinView::NextButtonOnClick() {
    Log("You have clicked the button!");
    // With an empty list nothing is animated and no sound is asked for, but the restart still
    // follows.
    for (const auto& coin : coins) {
        coin->gameObject().RequireComponent<engine::Animator>().SetBool("isActive", true);
        AudioManager::instance->PlayLevelWin();
    }
    StartSequence(WaitForGivenTime(2.5f));
}

engine::TimedSequence WinView::WaitForGivenTime(float f) {
    // Suspends this sequence and not the game, so the coin animations can play during the 2.5
    // seconds.
    co_await engine::Seconds{f};
    GameManager::instance->RestartGame();
}

}  // namespace game
