/*
 * Keeps itself going through delayed calls: Start schedules the first throw and each throw
 * schedules the next, so they come about 2, 6 and 10 seconds after Start. Invoke names the method
 * by the string Register gives it.
 */
#include "game/shooter/Fireball.h"

#include "engine/reflect/Registry.h"
#include "engine/scene/SceneObject.h"
#include "game/shooter/ThrowCopy.h"

namespace game {

void Fireball::Register(engine::Registry& registry) {
    registry.Register<Fireball>("Fireball")
        .Field("ftemplate", &Fireball::ftemplate)
        .Field("throwForce", &Fireball::throwForce)
        .Method("ThrowFireball", &Fireball::ThrowFireball);
}

void Fireball::Start() {
    Invoke("ThrowFireball", 2);
}

// What it throws stays; the emitter never removes it.
void Fireball::ThrowFireball() {
    ThrowCopy(*this, ftemplate, -transform().forward() * throwForce);
    Invoke("ThrowFireball", 4);
}

}  // namespace game
