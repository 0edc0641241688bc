#pragma once

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// Floats a body on the scene's wave: each physics step it gives the body its share of
// gravity; below the surface it lifts it, up to displacementAmount times gravity at
// depthBeforeSubmerged or deeper, and damps its motion and spin in proportion. The pushes are
// accelerations and velocity changes, the same for any mass, through the body's centre.
class Floater : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> rigidBody;
    float depthBeforeSubmerged = 1;
    float displacementAmount = 3;
    float floaterCount = 1;
    float waterDrag = 0.99f;
    float waterAngularDrag = 0.5f;

    static void Register(engine::Registry& registry);

    void FixedUpdate() override;
};

}  // namespace game
