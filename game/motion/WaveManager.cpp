#include "game/motion/WaveManager.h"

#include <cmath>

#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"

namespace game {

void WaveManager::Register(engine::Registry& registry) {
    registry.Register<WaveManager>("WaveManager")
        .Field("amplitude", &WaveManager::amplitude)
        .Field("length", &WaveManager::length)
        .Field("speed", &WaveManager::speed)
        .Field("offset", &WaveManager::offset);
}

// A second wave takes itself out: this component only, its object stays.
void WaveManager::Awake() {
    if (instance && instance.Get() != this) {
        Log("Instance already exists, destroying object!");
        scene().Destroy(*this);
        return;
    }
    instance = this;
}

void WaveManager::Update() {
    offset += engine().time.deltaTime * speed;
}

float WaveManager::GetWaveHeight(float _x) const {
    return amplitude * std::sin(_x / length + offset);
}

}  // namespace game
