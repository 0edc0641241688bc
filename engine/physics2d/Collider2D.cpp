/*
 * Registers the 2D collider fields by name; box and circle each name Collider2D as their base,
 * which is where `offset` is registered, so they list only their own size or radius.
 */
#include "engine/physics2d/Collider2D.h"

#include "engine/reflect/Registry.h"

namespace engine {

void Collider2D::Register(Registry& registry) {
    registry.Register<Collider2D>("Collider2D").Field("offset", &Collider2D::offset);
}

void BoxCollider2D::Register(Registry& registry) {
    registry.Register<BoxCollider2D>("BoxCollider2D")
        .Base<Collider2D>()
        .Field("size", &BoxCollider2D::size);
}

void CircleCollider2D::Register(Registry& registry) {
    registry.Register<CircleCollider2D>("CircleCollider2D")
        .Base<Collider2D>()
        .Field("radius", &CircleCollider2D::radius);
}

}  // namespace engine
