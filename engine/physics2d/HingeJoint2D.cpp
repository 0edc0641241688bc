/*
 * Registers the joint's connected body and anchor with the reflection registry, each under the
 * name of its member.
 */
#include "engine/physics2d/HingeJoint2D.h"

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/reflect/Registry.h"

namespace engine {

void HingeJoint2D::Register(Registry& registry) {
    registry.Register<HingeJoint2D>("HingeJoint2D")
        .Field("connectedBody", &HingeJoint2D::connectedBody)
        .Field("anchor", &HingeJoint2D::anchor);
}

}  // namespace engine
