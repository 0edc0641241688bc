/*
 * Shows the saved level with the one after it, restores the player's name and starts the saved
 * level's scene. Start fills the texts from the preference store, and StartGame writes the name
 * back before it loads the scene.
 */
#include "game/ballgame/MenuManager.h"

#include "engine/platform/PreferenceStore.h"
#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "game/ballgame/LevelScene.h"
#include "game/flow/SavedCount.h"

namespace game {

void MenuManager::Register(engine::Registry& registry) {
    registry.Register<MenuManager>("MenuManager")
        .Field("playerName", &MenuManager::playerName)
        .Field("currentLevelText", &MenuManager::currentLevelText)
        .Field("nextLevelText", &MenuManager::nextLevelText)
        .Field("levelCount", &MenuManager::levelCount)
        .Method("StartGame", &MenuManager::StartGame);
}

void MenuManager::Start() {
    engine::PreferenceStore& store = engine().store;
    int level = store.GetInt("Level", 1);
    currentLevelText->text = std::to_string(level);
    nextLevelText->text = std::to_string(AddToCount(*this, "Level", level, 1));
    // On the first visit there is no name to restore, so the field keeps its own text.
    if (store.GetInt("FirstTime", 0) == 0) {
        store.SetInt("FirstTime", 1);
        return;
    }
    playerName->text = store.GetString("PlayerName");
}

void MenuManager::StartGame() {
    // The fallback is stored too, so the next visit shows "Player". The saved level itself is not
    // wrapped: with 10 levels the menu can show 11 while scene 1 loads.
    std::string name = playerName->text.empty() ? "Player" : playerName->text;
    engine::PreferenceStore& store = engine().store;
    store.SetString("PlayerName", name);
    // A level past the last scene would be no scene at all; the cycle starts again instead.
    engine().scenes.LoadScene(LevelScene(store.GetInt("Level", 1), levelCount));
}

}  // namespace game
