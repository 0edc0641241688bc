/*
 * Throws copies on a timer that renews itself: Start books the first ThrowFireball, and each run
 * books the next.
 */
#include "game/shooter/SpawnManagerTimed.h"

#include "engine/reflect/Registry.h"
#include "engine/scene/SceneObject.h"
#include "game/shooter/ThrowCopy.h"

namespace game {

// The ranges and the count are scene values nothing reads.
void SpawnManagerTimed::Register(engine::Registry& registry) {
    registry.Register<SpawnManagerTimed>("SpawnManagerTimed")
        .Field("enemyTemplate", &SpawnManagerTimed::enemyTemplate)
        .Field("rangeX", &SpawnManagerTimed::rangeX)
        .Field("rangeY", &SpawnManagerTimed::rangeY)
        .Field("rangeZ", &SpawnManagerTimed::rangeZ)
        .Field("spawnCount", &SpawnManagerTimed::spawnCount)
        .Field("throwForce", &SpawnManagerTimed::throwForce)
        .Method("ThrowFireball", &SpawnManagerTimed::ThrowFireball);
}

void SpawnManagerTimed::Start() {
    // The call is booked by name, so the string has to match the registered method name here and
    // in ThrowFireball.
    Invoke("ThrowFireball", 2);
}

void SpawnManagerTimed::ThrowFireball() {
    ThrowCopy(*this, enemyTemplate, -transform().up() * throwForce);
    // Each run books one more, so throws come about 2, 6 and 10 seconds after Start.
    Invoke("ThrowFireball", 4);
}

}  // namespace game
