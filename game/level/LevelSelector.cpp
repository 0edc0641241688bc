/*
 * Picks one level object by GameManager's cycle index, once, and switches the rest off.
 */
#include "game/level/LevelSelector.h"

#include <fmt/format.h>

#include "engine/reflect/Registry.h"
#include "game/flow/GameManager.h"

namespace game {

void LevelSelector::Register(engine::Registry& registry) {
    registry.Register<LevelSelector>("LevelSelector")
        .Field("levels", &LevelSelector::levels)
        .State("chosen", &LevelSelector::chosen_);
}

void LevelSelector::Update() {
    if (chosen_) return;
    // Set before the empty check, so an empty list also ends the work for good.
    chosen_ = true;
    if (levels.empty()) return;
    // With 3 levels, a cycle index of 7 wraps to 1.
    int index = GameManager::instance->LevelCycleIndex() % static_cast<int>(levels.size());
    for (size_t i = 0; i < levels.size(); ++i) levels[i]->SetActive(static_cast<int>(i) == index);
    Log(fmt::format("Level content: {}", levels[static_cast<size_t>(index)]->name));
}

}  // namespace game
