/*
 * Runs the throwing loop for the derived emitters: Start schedules the first throw after the delay
 * the derived class gives, and each round of throws schedules the next. Throw makes one copy and
 * sets its removal if the derived class gives a lifetime.
 */
#include "game/shooter/FourWayEmitter.h"

#include "engine/reflect/Registry.h"
#include "engine/scene/Scene.h"
#include "game/shooter/ThrowCopy.h"

namespace game {

// Only a base: the emitters register under their own names.
void FourWayEmitter::Register(engine::Registry& registry) {
    registry.Register<FourWayEmitter>("FourWayEmitter")
        .Field("ftemplate", &FourWayEmitter::ftemplate)
        .Field("throwForce", &FourWayEmitter::throwForce)
        .Field("spawnInterval", &FourWayEmitter::spawnInterval)
        .Field("directionLeft", &FourWayEmitter::directionLeft)
        .Field("directionRight", &FourWayEmitter::directionRight)
        .Field("directionUp", &FourWayEmitter::directionUp)
        .Field("directionDown", &FourWayEmitter::directionDown)
        .Method("ThrowFireball", &FourWayEmitter::ThrowFireball);
}

void FourWayEmitter::Start() {
    Invoke("ThrowFireball", FirstThrowDelay());
}

void FourWayEmitter::ThrowFireball() {
    const engine::Transform& own = transform();
    // The flags are independent, so a round throws anything from no copy to four, and the next
    // round is scheduled either way.
    if (directionDown) Throw(-own.forward());
    if (directionUp) Throw(own.forward());
    if (directionLeft) Throw(-own.right());
    if (directionRight) Throw(own.right());
    Invoke("ThrowFireball", spawnInterval);
}

void FourWayEmitter::Throw(const engine::Vector3& direction) {
    engine::SceneObject& copy = ThrowCopy(*this, ftemplate, direction * throwForce);
    // The condition tests whether a lifetime is present, not its value: a lifetime of 0 would
    // still remove the copy.
    if (std::optional<float> lifetime = CopyLifetime()) scene().Destroy(copy, *lifetime);
}

}  // namespace game
