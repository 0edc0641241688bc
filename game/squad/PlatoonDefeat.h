#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/script/BoundEvent.h"

namespace engine {
class TimedSequence;
}

namespace game {

class Platoon;

// Ends a battle: once every member of `platoon` is dead it says so in the console and raises
// `OnAllDead` (the scene shows how the battle went), then `battleOverDelay` seconds later
// `OnBattleOver` (the scene binds the level flow to it); once.
class PlatoonDefeat : public engine::Component {
public:
    static void Register(engine::Registry& registry);

    engine::Ref<Platoon> platoon;
    float battleOverDelay = 0;
    engine::BoundEvent OnAllDead;
    engine::BoundEvent OnBattleOver;

    void Update() override;

private:
    engine::TimedSequence EndBattle();

    bool reported_ = false;
};

}  // namespace game
