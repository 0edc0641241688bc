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
    // A resume pressed as the app goes away waits for it to show again.
    engine().time.timeScale = engine().appShown ? 1.0f : 0.0f;
    pauseScreen->SetActive(false);
}

}  // namespace game
