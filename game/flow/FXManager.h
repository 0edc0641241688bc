#pragma once

#include <vector>

#include "engine/reflect/Template.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class Collectible;

// Particle feedback: spawns effect templates at the runner or at a pickup, facing the camera.
class FXManager : public engine::Component {
public:
    static inline engine::Ref<FXManager> instance;

    std::vector<engine::TemplateRef> scoreParticles;
    std::vector<engine::TemplateRef> triggerParticles;

    void Awake() override;
    void HandleFeedbackParticles(Collectible* collectible);
    void HandleHitFeedbackParticles();
    void HandleTriggerFeedbackParticles();
    void HandleTriggerFeedbackParticlesByOrder(int i);
    void HandleTriggerFailParticles();
};

}  // namespace game
