/*
 * Switches a character between animated and simulated by setting flags across its whole hierarchy.
 * Both setters work in two passes, a sweep over the children and then the character's own
 * component with the opposite value. DieAsRagdoll calls them in the order a fall needs and ends
 * with the push.
 */
#include "game/squad/Ragdoll.h"

#include "engine/anim/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

namespace game {

void SetRigidbodyState(engine::SceneObject& character, bool state) {
    for (engine::Rigidbody* body : character.GetComponentsInChildren<engine::Rigidbody>(true))
        body->isKinematic = state;
    // Has to follow the sweep, which would overwrite it: state false leaves the limbs simulated
    // and the own body kinematic.
    character.RequireComponent<engine::Rigidbody>().isKinematic = !state;
}

bool SetColliderState(engine::SceneObject& character, bool state, bool died) {
    bool pointOfViewOff = false;
    for (engine::Collider* collider : character.GetComponentsInChildren<engine::Collider>(true)) {
        if (collider->gameObject().name != "PointOfView") {
            collider->SetEnabled(state);
        } else if (died) {
            collider->SetEnabled(false);
            pointOfViewOff = true;
        }
    }
    character.RequireComponent<engine::Collider>().SetEnabled(!state);
    return pointOfViewOff;
}

void Explode(engine::SceneObject& character, float force, float radius) {
    engine::Vector3 center = character.transform().position();
    for (engine::Rigidbody* body : character.GetComponentsInChildren<engine::Rigidbody>(true))
        body->AddExplosionForce(force, center, radius, 0, engine::ForceMode::Force);
}

void DieAsRagdoll(engine::SceneObject& character, bool& died) {
    character.RequireComponent<engine::Animator>().SetEnabled(false);
    character.RequireComponent<engine::NavMeshAgent>().isStopped = true;
    // Set before the call below that passes it on to switch the "PointOfView" collider off.
    died = true;
    SetRigidbodyState(character, false);
    SetColliderState(character, true, died);
    // Comes last, since a body that is still kinematic does not respond to forces.
    Explode(character, 50, 10);
}

}  // namespace game
