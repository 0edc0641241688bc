/*
 * Sorts the enabled racers by `counter` once per frame and hands the order out: the whole list to
 * `sortArray`, the first three names to GameManager and from there to the panel, if one is set.
 * GameManager's instance is used without a check, so it has to exist by the first LateUpdate.
 */
#include "game/flow/RaceRanking.h"

#include <algorithm>

#include "engine/reflect/Registry.h"
#include "engine/scene/Scene.h"
#include "game/ballgame/InGame.h"
#include "game/flow/GameManager.h"
#include "game/flow/RankingSystem.h"

namespace game {

void RaceRanking::Register(engine::Registry& registry) {
    registry.Register<RaceRanking>("RaceRanking").Field("inGame", &RaceRanking::inGame);
}

void RaceRanking::LateUpdate() {
    std::vector<RankingSystem*> racers = scene().EnabledComponents<RankingSystem>();
    // Stable, so racers level on progress keep one order from frame to frame.
    std::stable_sort(
        racers.begin(), racers.end(),
        [](const RankingSystem* a, const RankingSystem* b) { return a->counter > b->counter; });
    GameManager& manager = *GameManager::instance;
    manager.sortArray.assign(racers.begin(), racers.end());
    auto place = [&](size_t i) {
        // With two racers, place(2) gives an empty string, which overwrites a name left from an
        // earlier frame.
        return i < racers.size() ? racers[i]->gameObject().name : std::string();
    };
    manager.firstPlace = place(0);
    manager.secondPlace = place(1);
    manager.thirdPlace = place(2);
    if (InGame* panel = inGame.Get()) {
        panel->a = manager.firstPlace;
        panel->b = manager.secondPlace;
        panel->c = manager.thirdPlace;
    }
}

}  // namespace game
