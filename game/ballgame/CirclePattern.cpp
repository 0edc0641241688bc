/*
 * Builds the two tween motions of the ring patterns: a drop to height 0 and a repeating swing.
 */
#include "game/ballgame/CirclePattern.h"

#include <memory>

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/ballgame/BallHandler.h"

namespace game {

void CirclePattern::Drop(float seconds, engine::Ease ease, std::function<void()> landed) {
    engine::Transform* ring = &transform();
    // The tween's callbacks run after Drop has returned, so they share the start height through
    // the heap instead of a local.
    auto startHeight = std::make_shared<float>(0);
    engine::Tweens::Custom(
        gameObject(), gameObject(), "Drop", seconds,
        [ring, startHeight] { *startHeight = ring->position().y; },
        [ring, startHeight](float t) {
            engine::Vector3 position = ring->position();
            // From a height of 5, t = 0.6 gives 5 * (1 - 0.6) = 2.
            position.y = *startHeight * (1 - t);
            ring->SetPosition(position);
        })
        .SetEase(ease)
        .OnComplete(std::move(landed));
}

void CirclePattern::Swing(float degrees, float pause) {
    float stroke = BallHandler::rotationTime;
    auto turn = [&](float amount) {
        return engine::Tweens::RotateBy(gameObject(), {0, amount, 0}, stroke)
            .SetEase(engine::Ease::InOutQuad);
    };
    // The two strokes cancel out, so each loop begins at the same angle.
    engine::Tweens::Sequence(*this)
        .AppendInterval(pause)
        .Append(turn(degrees))
        .AppendInterval(pause)
        .Append(turn(-degrees))
        .SetLoops(-1);
}

}  // namespace game
