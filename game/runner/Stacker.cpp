#include "game/runner/Stacker.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/Scene.h"

namespace game {

// The next level and the last piece are the run's own, so they are not scene fields.
void Stacker::Register(engine::Registry& registry) {
    registry.Register<Stacker>("Stacker")
        .Field("stackObject", &Stacker::stackObject)
        .Field("stackSpacing", &Stacker::stackSpacing)
        .State("lastStack", &Stacker::lastStack)
        .Field("vertical", &Stacker::vertical)
        .State("stackObj", &Stacker::stackObj);
}

void Stacker::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& item = other.gameObject();
    if (!item.CompareTag("Stackable")) return;
    item.SetActive(false);
    engine::Transform& self = transform();
    if (vertical) {
        engine::Vector3 scale = self.localScale();
        self.SetLocalScale({scale.x + 1, scale.y, scale.z});
    } else {
        engine::Vector3 at = self.position() + engine::Vector3(0, stackSpacing * lastStack, 0);
        stackObj = &scene().Instantiate(stackObject, at, engine::IdentityRotation());
    }
    // In vertical mode no piece is ever spawned, so only the object grows.
    engine::SceneObject* piece = stackObj.Get();
    if (!piece) return;
    piece->transform().SetParent(&self, true);
    lastStack += 1;
    Log("Stackable collided");
}

}  // namespace game
