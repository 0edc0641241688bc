#include "game/level/Destructible.h"

#include "engine/reflect/Registry.h"
#include "engine/scene/SceneObject.h"
#include "game/level/BrokenVersion.h"

namespace game {

void Destructible::Register(engine::Registry& registry) {
    registry.Register<Destructible>("Destructible")
        .Field("destroyedVersion", &Destructible::destroyedVersion)
        .Method("DestructWall", &Destructible::DestructWall);
}

void Destructible::DestructWall() {
    // Called twice in a frame, it still leaves one broken version.
    if (gameObject().IsBeingRemoved()) return;
    SwapForBrokenVersion(*this, destroyedVersion);
}

}  // namespace game
