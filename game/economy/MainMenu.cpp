#include "game/economy/MainMenu.h"

#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"

namespace game {

void MainMenu::Register(engine::Registry& registry) {
    registry.Register<MainMenu>("MainMenu")
        .Field("BG", &MainMenu::BG)
        .Field("spr", &MainMenu::spr)
        .Field("pauseScreen", &MainMenu::pauseScreen)
        .Method("PauseGame", &MainMenu::PauseGame)
        .Method("unPauseGame", &MainMenu::unPauseGame);
}

void MainMenu::Start() {
    BG->sprite = spr.at(static_cast<size_t>(engine().random.Range(0, 4)));
}

void MainMenu::PauseGame() {
    engine().time.timeScale = 0;
    pauseScreen->SetActive(true);
}

void MainMenu::unPauseGame() {
    engine().time.timeScale = 1;
    pauseScreen->SetActive(false);
}

}  // namespace game
