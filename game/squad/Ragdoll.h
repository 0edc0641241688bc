#pragma once

namespace engine {
class SceneObject;
}

namespace game {

// The ragdoll character of the squad's units and the shooter's agents: limbs (descendants with
// bodies and colliders of their own) carried by the animation while it lives, simulated once
// it falls. The living posture is state true.

// Every body of the character gets `state` as its kinematic flag, then its own body the
// opposite: while it lives the own body is simulated and the limbs ride along.
void SetRigidbodyState(engine::SceneObject& character, bool state);
// Every collider but a "PointOfView" one gets `state`; a "PointOfView" collider goes off once
// the character `died` and is otherwise left alone; then its own collider gets the opposite.
// Returns whether a "PointOfView" collider was switched off.
bool SetColliderState(engine::SceneObject& character, bool state, bool died);
// Pushes every body of the character away from its position.
void Explode(engine::SceneObject& character, float force, float radius);
// The plain fall of a waypoint agent: animation and agent stopped, `died` set, the ragdoll
// posture, then a small explosion that makes the limbs tumble.
void DieAsRagdoll(engine::SceneObject& character, bool& died);

}  // namespace game
