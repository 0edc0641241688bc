#pragma once

#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// A laser beam on for onTime seconds, off for offTime, and so on. The beam's renderer and
// light on its own object are both flipped at each switch, so the light keeps step with the
// beam only if both start in the same state.
class LaserBlinking : public engine::Component {
public:
    float onTime = 0;
    float offTime = 0;
    float timer = 0;
    engine::Ref<engine::MeshRenderer> renderer;
    engine::Ref<engine::Light> light;

    static void Register(engine::Registry& registry);

    void Start() override;
    void Update() override;
    void SwitchBeam();
};

}  // namespace game
