#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

// A hovering helicopter swaying back and forth along world z and up and down along y, each
// stroke maxDistance long; hit hard by something "White" or touched by the player it stops
// for good, free to tumble.
class HelicopterController : public engine::Component {
public:
    float speed = 0;
    float distanceZ = 0;
    float distanceY = 0;
    float maxDistanceZ = 0;
    float maxDistanceY = 0;
    float minZ = 0, maxZ = 0, minY = 0, maxY = 0;  // read by nothing
    bool right = false;
    bool up = false;
    bool dontMoveZ = false;
    bool dontMoveY = false;
    bool stop = false;
    std::vector<engine::Ref<engine::SceneObject>> transforms;  // read by nothing

    static void Register(engine::Registry& registry);

    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    // For an animation event that names it.
    void AnimationEnded() {}

private:
    // One stroke along `axis`: towards + while `forward`, turning once `travelled` reaches
    // `stroke` (from the next frame).
    void Sway(const engine::Vector3& axis, bool& forward, float& travelled, float stroke);
};

}  // namespace game
