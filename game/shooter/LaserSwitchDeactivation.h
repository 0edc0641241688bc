#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"

namespace engine {
class MeshRenderer;
}

namespace game {

// A switch volume: the runner stepping on it turns its laser off for good and, the first time,
// frees the prisoners behind it, who follow the runner and count as rescued.
class LaserSwitchDeactivation : public engine::Component {
public:
    engine::Ref<engine::SceneObject> laser;
    // Materials are colours here: what the switch and its inner part show once used.
    engine::Color unlockedMat;
    engine::Color unlockedMatInside;
    engine::Ref<engine::MeshRenderer> renderer;
    engine::Ref<engine::MeshRenderer> subRenderer;
    engine::Ref<engine::SceneObject> player;
    std::vector<engine::Ref<engine::SceneObject>> prisoner;
    bool deactivatedSwitch = false;
    std::vector<engine::TemplateRef> prisonerParticles;

    static void Register(engine::Registry& registry);

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void LaserDeactivation();
    void FreePrisoners();
};

}  // namespace game
