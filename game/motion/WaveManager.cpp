/*
 * The instance claimed on waking advances its phase each frame, and GetWaveHeight only reads that
 * phase, so callers between two updates see the same wave.
 */
#include "game/motion/WaveManager.h"

#include <cmath>

#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Singleton.h"

namespace game {

void WaveManager::Register(engine::Registry& registry) {
    registry.Register<WaveManager>("WaveManager")
        .StaticState("instance", &WaveManager::instance)
        .Field("amplitude", &WaveManager::amplitude)
        .Field("length", &WaveManager::length)
        .Field("speed", &WaveManager::speed)
        .Field("offset", &WaveManager::offset);
}

void WaveManager::Awake() {
    if (!engine::ClaimSingleton(instance, *this))
        Log("Instance already exists, destroying object!");
}

void WaveManager::Update() {
    offset += engine().time.deltaTime * speed;
}

float WaveManager::GetWaveHeight(float _x) const {
    // With amplitude 1, length 2 and offset 0, x = 3.14 gives sin(1.57), about 1. Length is a
    // divisor and must not be 0.
    return amplitude * std::sin(_x / length + offset);
}

}  // namespace game
