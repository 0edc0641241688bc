/*
 * Shows the stored coins and starts the game from the play button. The balance is read once, in
 * Start, so a later change in the store does not reach this label by itself; the click goes
 * through PlayButtonOnClick to GameManager.
 */
#include "game/economy/MainMenuView.h"

#include "engine/platform/PreferenceStore.h"
#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "game/flow/GameManager.h"

namespace game {

void MainMenuView::Register(engine::Registry& registry) {
    registry.Register<MainMenuView>("MainMenuView")
        .Field("playButton", &MainMenuView::playButton)
        .Field("coinText", &MainMenuView::coinText)
        .Method("PlayButtonOnClick", &MainMenuView::PlayButtonOnClick);
}

void MainMenuView::Start() {
    coinText->text = std::to_string(engine().store.GetInt("Coin"));
    playButton->onClick.AddListener(*this, [this] { PlayButtonOnClick(); });
}

void MainMenuView::PlayButtonOnClick() {
    Log("You have clicked the button!");
    GameManager::instance->StartGame();
}

}  // namespace game
