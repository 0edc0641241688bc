#include "game/level/Saw.h"

#include "engine/reflect/Registry.h"
#include "engine/scene/SceneObject.h"
#include "game/level/Cutter.h"

namespace game {

// Whether it has cut is the run's own, so it is not a scene field.
void Saw::Register(engine::Registry& registry) {
    registry.Register<Saw>("Saw").State("cutted", &Saw::cutted);
}

void Saw::OnCollisionEnter(const engine::Collision& collision) {
    if (cutted) return;
    Cutter::Cut(collision.gameObject->transform(), transform());
    cutted = true;
}

}  // namespace game
