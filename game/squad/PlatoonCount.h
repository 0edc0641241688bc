#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class TextLabel;
}  // namespace engine

namespace game {

class Platoon;

// Keeps `countText` showing how many of `platoon` are still standing (the HUD's side of a battle).
class PlatoonCount : public engine::Component {
public:
    static void Register(engine::Registry& registry);

    engine::Ref<Platoon> platoon;
    engine::Ref<engine::TextLabel> countText;

    void Update() override;
};

}  // namespace game
