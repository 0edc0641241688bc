/*
 * Start stamps the game clock; Update mixes the two colours by the time since then.
 */
#include "game/motion/ColorBlender.h"

#include <algorithm>
#include <cmath>

#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"

namespace game {

void ColorBlender::Start() {
    startTime = static_cast<float>(engine().time.time);
}

void ColorBlender::Update() {
    if (!switchOn) return;
    float elapsed = static_cast<float>(engine().time.time) - startTime;
    // The sine's negative half clamps to 0, so with a positive speed a repeating blend rests at
    // startColor for about 3.14 of every 6.28 seconds.
    float t = std::clamp(repeatable ? speed * std::sin(elapsed) : speed * elapsed, 0.0f, 1.0f);
    engine::Color& color = gameObject().RequireComponent<engine::MeshRenderer>().color;
    color = engine::MixedColor(startColor, endColor, t);
}

}  // namespace game
