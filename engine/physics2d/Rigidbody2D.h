#pragma once

#include <array>

#include "engine/math/Vector.h"
#include "engine/reflect/EnumNames.h"
#include "engine/scene/Component.h"

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

template <>
struct EnumNames<RigidbodyType2D> {
    static constexpr std::array names = {"dynamic", "kinematic", "static"};
};

// A body of the 2D world (Physics2D): it moves in the object's x-y plane and turns about z.
// A dynamic body is moved by the simulation and writes its position (x and y; z stays) and
// its turn about z back after each step; a kinematic or static one follows its transform.
// Its colliders are the Collider2Ds on its object; without one it turns like a disc 1
// across. `velocity` and `angularVelocity` (radians per second) are read back after every
// step; a value set by code is used from the next step.
class Rigidbody2D : public Component {
public:
    static void Register(Registry& registry);

    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 1;
    float gravityScale = 1;
    Vector2 velocity{0, 0};
    float angularVelocity = 0;
};

}  // namespace engine
