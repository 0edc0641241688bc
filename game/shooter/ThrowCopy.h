#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Template.h"

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace game {

// What the emitters throw: a copy of the template at the emitter's position, unrotated, sent
// off by an impulse.
engine::SceneObject& ThrowCopy(const engine::Component& emitter, const engine::TemplateRef& thrown,
                               const engine::Vector3& impulse);

}  // namespace game
