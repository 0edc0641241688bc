/*
 * Registers the body's type, mass, gravity scale and both velocities with the reflection registry,
 * each under the same name as its member.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include "engine/reflect/Registry.h"

namespace engine {

void Rigidbody2D::Register(Registry& registry) {
    registry.Register<Rigidbody2D>("Rigidbody2D")
        .Field("bodyType", &Rigidbody2D::bodyType)
        .Field("mass", &Rigidbody2D::mass)
        .Field("gravityScale", &Rigidbody2D::gravityScale)
        .Field("velocity", &Rigidbody2D::velocity)
        .Field("angularVelocity", &Rigidbody2D::angularVelocity);
}

}  // namespace engine
