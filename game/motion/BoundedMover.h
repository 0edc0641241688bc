#pragma once

#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"

namespace game {

// A mover that travels along one world axis at a steady speed and turns once it has passed a
// bound. The four movers differ only in the axis, where their bounds come from and whether a
// contact stops them; each names its two bounds after its axis.
class BoundedMover : public engine::Component {
public:
    float speed = 0;
    float distance = 0;
    bool right = false;
    bool dontMove = false;
    bool stop = false;

    static void Register(engine::Registry& registry);

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // A fast object tagged "White", or anything named "Player", stops a mover for good (the
    // helicopter too).
    static bool StopsMover(const engine::Collision& collision);

protected:
    enum class Bounds { FromScene, AroundStart };
    enum class Contact { Ignored, Stops };

    BoundedMover(const engine::Vector3& axis, Bounds bounds, Contact contact)
        : axis_(axis), bounds_(bounds), contact_(contact) {}

    virtual float& lower() = 0;
    virtual float& upper() = 0;

private:
    engine::Vector3 axis_;
    Bounds bounds_;
    Contact contact_;
};

}  // namespace game
