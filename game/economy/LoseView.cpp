#include "game/economy/LoseView.h"

#include "game/flow/GameManager.h"

namespace game {

void LoseView::Start() { loseButton->onClick.AddListener(*this, [this] { NextButtonOnClick(); }); }

void LoseView::NextButtonOnClick() {
    Log("You have clicked the button!");
    GameManager::instance->RestartGame();
}

}  // namespace game
