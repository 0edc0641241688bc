/*
 * Declares a component that projects world points through a camera and can be reached through a
 * static instance.
 */
#pragma once

#include <string>

#include "engine/camera/Camera.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

// Converts world positions to screen coordinates through the camera on its object.
class UIUtils : public engine::Component {
public:
    static inline engine::Ref<UIUtils> instance;

    // Replaced in Start by the camera on this object; the conversions below go through it.
    engine::Ref<engine::Camera> cam;
    int screenX = 0;
    int screenY = 0;
    engine::Ref<engine::SceneObject> target;

    static void Register(engine::Registry& registry);

    void Start() override;

    // The two float versions below return one coordinate of this result.
    engine::Vector3 GetScreenPositionOfObject(const engine::Vector3& pos);
    float GetScreenXPositionOfObject(const engine::Vector3& pos);
    float GetScreenYPositionOfObject(const engine::Vector3& pos);

private:
    void LogScreenPosition(const std::string& what, const engine::Vector3& pos);
};

}  // namespace game
