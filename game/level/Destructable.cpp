#include "game/level/Destructable.h"

#include <glm/geometric.hpp>

#include "engine/reflect/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/NumberFormat.h"
#include "game/level/BrokenVersion.h"

namespace game {

namespace {
// Relative speed an impact must exceed to break the object.
constexpr float kBreakingSpeed = 2;
}  // namespace

// The sound is the one on the object itself, taken at the start, so it is not a scene field.
void Destructable::Register(engine::Registry& registry) {
    registry.Register<Destructable>("Destructable")
        .Field("destroyedVersion", &Destructable::destroyedVersion)
        .State("audioSource", &Destructable::audioSource)
        .Method("DestructObject", &Destructable::DestructObject);
}

void Destructable::Start() {
    audioSource = GetComponent<engine::AudioSource>();
}

void Destructable::OnCollisionEnter(const engine::Collision& collision) {
    if (gameObject().IsBeingRemoved()) return;
    float magnitude = glm::length(collision.relativeVelocity);
    if (magnitude <= kBreakingSpeed) return;
    Log("Collision velocity Magnitude:" + engine::FormatNumber(magnitude));
    audioSource->Play();
    DestructObject();
}

void Destructable::OnPointerDown() {
    DestructObject();
}

void Destructable::DestructObject() {
    // Broken already this frame (a tap and a hit together): one broken version is enough.
    if (gameObject().IsBeingRemoved()) return;
    SwapForBrokenVersion(*this, destroyedVersion);
}

}  // namespace game
