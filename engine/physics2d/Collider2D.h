#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

// The unscaled shape a 2D collider asks for.
struct ColliderShape2D {
    enum class Kind { Box, Circle };
    Kind kind = Kind::Box;
    Vector2 size{1, 1};
    float radius = 0.5f;
    bool operator==(const ColliderShape2D&) const = default;
};

// A 2D collision shape in the object's x-y plane, `offset` from its position (both scaled by
// the object's x and y scale). It belongs to the Rigidbody2D on its object; without one it is
// static where its object stands.
class Collider2D : public Component {
public:
    static void Register(Registry& registry);

    Vector2 offset{0, 0};

    virtual ColliderShape2D shape() const = 0;
};

class BoxCollider2D : public Collider2D {
public:
    static void Register(Registry& registry);

    Vector2 size{1, 1};
    ColliderShape2D shape() const override { return {ColliderShape2D::Kind::Box, size, 0}; }
};

// Scaled by the larger of the x and y scale.
class CircleCollider2D : public Collider2D {
public:
    static void Register(Registry& registry);

    float radius = 0.5f;
    ColliderShape2D shape() const override {
        return {ColliderShape2D::Kind::Circle, {0, 0}, radius};
    }
};

}  // namespace engine
