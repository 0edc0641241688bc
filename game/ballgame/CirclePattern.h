#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

namespace game {

// What the five ring patterns share: each drops its ring into the firing line before its first
// frame, then turns it its own way. Disabling the pattern and killing the ring's tweens stops it.
class CirclePattern : public engine::Component {
protected:
    // Tweens the ring's world height to 0 (x and z stay), then calls `landed` if given.
    void Drop(float seconds, engine::Ease ease, std::function<void()> landed);
    // Turns the ring about its own y by `degrees` and back, without end, over
    // BallHandler::rotationTime as it is now, waiting `pause` before every stroke.
    void Swing(float degrees, float pause);
};

}  // namespace game
