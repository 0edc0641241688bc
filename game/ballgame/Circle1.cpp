/*
 * Starts the drop and turns the ring from Update without waiting for it to land; the landing
 * callback just logs.
 */
#include "game/ballgame/Circle1.h"

#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"
#include "game/ballgame/BallManager.h"

namespace game {

void Circle1::Start() {
    Drop(0.2f, engine::Ease::InCirc, [this] { RotateCirlce(); });
}

void Circle1::Update() {
    // At 75 degrees per second, a 0.02 s frame turns the ring 1.5 degrees.
    transform().Rotate({0, BallManager::rotationSpeed * engine().time.deltaTime, 0});
}

void Circle1::RotateCirlce() {
    Log("Circle1 RotateCirlce");
}

void Circle1::Register(engine::Registry& registry) {
    registry.Register<Circle1>("Circle1").Method("RotateCirlce", &Circle1::RotateCirlce);
}

}  // namespace game
