/*
 * Swaps an object for its broken copy, which is placed first, using the position and rotation of
 * the object about to go.
 */
#include "game/level/BrokenVersion.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace game {

void SwapForBrokenVersion(engine::Component& whole, const engine::TemplateRef& broken) {
    engine::Transform& transform = whole.transform();
    whole.scene().Instantiate(broken, transform.position(), transform.rotation());
    whole.scene().Destroy(whole.gameObject());
}

}  // namespace game
