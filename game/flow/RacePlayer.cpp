/*
 * Names the player's racer from the store once, then sets its agent's speed from the input at each
 * update.
 */
#include "game/flow/RacePlayer.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"

namespace game {

void RacePlayer::Register(engine::Registry& registry) {
    registry.Register<RacePlayer>("RacePlayer")
        .Field("walkSpeed", &RacePlayer::walkSpeed)
        .Field("sprintSpeed", &RacePlayer::sprintSpeed);
}

void RacePlayer::Awake() {
    std::string name = engine().store.GetString("PlayerName");
    // RaceBot reads the same key to keep its bots off this name.
    gameObject().name = name.empty() ? "Player" : name;
}

void RacePlayer::Update() {
    // Written at each update, so a speed set on the agent elsewhere does not last.
    gameObject().RequireComponent<engine::NavMeshAgent>().speed =
        Sprinting() ? sprintSpeed : walkSpeed;
}

bool RacePlayer::Sprinting() const {
    const engine::Input& input = engine().input;
    return input.touchCount() > 0 || input.GetKey("Space") || input.GetKey("Up");
}

}  // namespace game
