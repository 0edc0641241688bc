/*
 * Copies the three place names from GameManager into the labels at each update, so a changed place
 * shows without an event.
 */
#include "game/flow/LevelFinish.h"

#include "engine/reflect/Registry.h"
#include "engine/ui/Graphic.h"
#include "game/flow/GameManager.h"

namespace game {

void LevelFinish::Register(engine::Registry& registry) {
    registry.Register<LevelFinish>("LevelFinish")
        .Field("rankText", &LevelFinish::rankText)
        .Check([](const LevelFinish& finish, engine::LoadContext& c) {
            // Update uses entries 0 to 2 without testing the size, so the list needs three.
            c.RequireAtLeast("rankText", finish.rankText.size(), 3);
        });
}

void LevelFinish::Update() {
    const GameManager& manager = *GameManager::instance;
    rankText[0]->text = manager.firstPlace;
    rankText[1]->text = manager.secondPlace;
    rankText[2]->text = manager.thirdPlace;
}

}  // namespace game
