#pragma once

#include "engine/math/Vector.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/Component.h"

namespace game {

// What ColorLerper and Trigger share: while switched on, each frame the colour of the object's
// renderer runs from startColor to endColor by t = speed * e (or speed * sin(e) when
// repeatable), e being the seconds since startTime, t clamped to 0..1. startTime is the game
// clock before the first frame, so a blender switched on later jumps to where the clock is.
class ColorBlender : public engine::Component {
public:
    float speed = 1;
    engine::Color startColor;
    engine::Color endColor;
    bool repeatable = false;
    float startTime = 0;
    bool switchOn = false;

    void Start() override;
    void Update() override;

protected:
    ColorBlender() = default;

    // The six fields, in their order, for each blender's own registration.
    template <class T>
    static engine::TypeBuilder<T>& BlendFields(engine::TypeBuilder<T>& type) {
        return type.Field("speed", &ColorBlender::speed)
            .Field("startColor", &ColorBlender::startColor)
            .Field("endColor", &ColorBlender::endColor)
            .Field("repeatable", &ColorBlender::repeatable)
            .State("startTime", &ColorBlender::startTime)
            .Field("switchOn", &ColorBlender::switchOn);
    }
};

}  // namespace game
