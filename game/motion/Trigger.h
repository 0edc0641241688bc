#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/motion/ColorBlender.h"

namespace game {

// A colour blender switched on in the scene. `jointPoint` is read by nothing.
class Trigger : public ColorBlender {
public:
    engine::Ref<engine::SceneObject> jointPoint;

    static void Register(engine::Registry& registry);
};

}  // namespace game
