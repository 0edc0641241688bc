/*
 * Connects the lose button to GameManager's restart. Start adds the listener, so loseButton must
 * be bound by then, while GameManager::instance is needed only at the click.
 */
#include "game/economy/LoseView.h"

#include "engine/reflect/Registry.h"
#include "game/flow/GameManager.h"

namespace game {

void LoseView::Register(engine::Registry& registry) {
    registry.Register<LoseView>("LoseView")
        .Field("loseButton", &LoseView::loseButton)
        .Method("NextButtonOnClick", &LoseView::NextButtonOnClick);
}

void LoseView::Start() {
    loseButton->onClick.AddListener(*this, [this] { NextButtonOnClick(); });
}

void LoseView::NextButtonOnClick() {
    Log("You have clicked the button!");
    GameManager::instance->RestartGame();
}

}  // namespace game
