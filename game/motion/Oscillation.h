#pragma once

#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace game {

// Shared by the movers that travel between two bounds.

// Moves `step` along the unit world `axis` (backwards unless `right`); turns once the
// coordinate on that axis has reached the bound it was heading for.
void StepBetweenBounds(engine::Transform& transform, const engine::Vector3& axis, float step,
                       float lower, float upper, bool& right);

// A fast object tagged "White", or anything named "Player", stops a mover for good.
bool StopsMover(const engine::Collision& collision);

// Once stopped, physics may turn the mover's body.
void ReleaseRotation(const engine::Component& mover);

}  // namespace game
