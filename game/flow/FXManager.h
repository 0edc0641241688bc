#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"

namespace game {

class Collectible;
class Crate;

// Particle feedback: spawns effect templates at the runner or at a pickup, facing the camera.
class FXManager : public engine::Component {
public:
    static inline engine::Ref<FXManager> instance;

    std::vector<engine::TemplateRef> scoreParticles;
    std::vector<engine::TemplateRef> triggerParticles;

    static void Register(engine::Registry& registry);

    void Awake() override;
    // Subscribes to the crate events each time; a scene load clears them.
    void OnEnable() override;
    void HandleFeedbackParticles(Collectible* collectible);
    void HandleHitFeedbackParticles();
    void HandleTriggerFeedbackParticles();
    void HandleTriggerFeedbackParticlesByOrder(int i);
    void HandleTriggerFailParticles();
    void HandleTriggerFeedbackPoints(Crate* crate);
};

}  // namespace game
