#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/script/BoundEvent.h"

namespace game {

class Platoon;

// Ends a battle: once every member of `platoon` is dead it says so in the console and raises
// `OnAllDead`, once (the scene binds the level flow to it).
class PlatoonDefeat : public engine::Component {
public:
    static void Register(engine::Registry& registry);

    engine::Ref<Platoon> platoon;
    engine::BoundEvent OnAllDead;

    void Update() override;

private:
    bool reported_ = false;
};

}  // namespace game
