#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace game {

// An on-screen arrow that turns toward a world position, seen from the main camera.
class QuestPointer : public engine::Component {
public:
    engine::Vector3 targetPosition{0, 0, 0};
    engine::Ref<engine::RectTransform> pointerRect;
    // The engine draws through graphics; nothing reads this one.
    engine::Ref<engine::Graphic> rd;

    static void Register(engine::Registry& registry);

    void Awake() override;
    void Update() override;

    // Heading of `dir` in the x-z plane, in degrees from +x toward +z, within [0, 360).
    float GetAngleFromVectorFloat(const engine::Vector3& dir);
};

}  // namespace game
