/*
 * Places an unrotated copy at the emitter, pushes it and hands it back, so a caller can go on to
 * work with it.
 */
#include "game/shooter/ThrowCopy.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"

namespace game {

engine::SceneObject& ThrowCopy(const engine::Component& emitter, const engine::TemplateRef& thrown,
                               const engine::Vector3& impulse) {
    engine::SceneObject& copy = emitter.scene().Instantiate(thrown, emitter.transform().position(),
                                                            engine::IdentityRotation());
    // The template must carry a Rigidbody, since the impulse is given to the copy's body.
    copy.RequireComponent<engine::Rigidbody>().AddForce(impulse, engine::ForceMode::Impulse);
    return copy;
}

}  // namespace game
