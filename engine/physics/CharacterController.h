#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

// A capsule that code walks through the world, outside the simulation: Move goes as far as
// solid colliders let it and slides along what it runs into, keeping `skinWidth` away. The
// capsule stands upright, `height` end to end, round the object's point `center`. It passes
// through triggers and the object's own colliders; to touch triggers and bodies itself the
// object carries a collider (on a kinematic Rigidbody) a little larger than the capsule.
class CharacterController : public Component {
public:
    static void Register(Registry& registry);

    float radius = 0.5f;
    float height = 2;
    Vector3 center{0, 0, 0};
    float skinWidth = 0.08f;

    void Move(const Vector3& motion);
    // Whether the last Move ended on ground: something it ran into from above that is no
    // steeper than 45 degrees.
    bool isGrounded() const { return grounded_; }

private:
    bool grounded_ = false;
};

}  // namespace engine
