/*
 * Calls GameOver on the shared GameManager when a collider whose object is tagged "Runner" enters
 * the trigger. Other objects are ignored, and no field is registered.
 */
#include "game/squad/TowerController.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/GameManager.h"

namespace game {

void TowerController::Register(engine::Registry& registry) {
    registry.Register<TowerController>("TowerController");
}

void TowerController::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Runner")) return;
    Log("Triggered Tower/Runner");
    GameManager::instance->GameOver();
}

}  // namespace game
