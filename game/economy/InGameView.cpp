#include "game/economy/InGameView.h"

#include "engine/Engine.h"
#include "engine/platform/PreferenceStore.h"
#include "game/flow/GameManager.h"

namespace game {

void InGameView::Start() { InitializeMenu(); }

void InGameView::InitializeMenu() {
    int level = GameManager::instance->level;
    nLevelText->text = std::to_string(level + 1);
    cLevelText->text = std::to_string(level);
    coinText->text = std::to_string(engine().store.GetInt("Coin"));
}

void InGameView::SetProgressBar(int level) {
    nLevelText->text = std::to_string(level + 1);
    cLevelText->text = std::to_string(level);
}

void InGameView::IncreaseProgressBarAmount(float i) { fill->SetFillAmount(i); }

}  // namespace game
