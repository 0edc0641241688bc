/*
 * Looks up the saved player's object once at start, then moves the camera towards a point beside
 * it each frame at a limited speed.
 */
#include "game/economy/CameraFollow.h"

#include "engine/platform/PreferenceStore.h"
#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"

namespace game {

void CameraFollow::Register(engine::Registry& registry) {
    registry.Register<CameraFollow>("CameraFollow")
        .State("player", &CameraFollow::player)
        .Field("offset", &CameraFollow::offset);
}

void CameraFollow::Start() {
    player = scene().Find(engine().store.GetString("PlayerName"));
}

void CameraFollow::Update() {
    // Without an object of the player's name there is nothing to follow.
    engine::SceneObject* followed = player.Get();
    if (!followed) return;
    const engine::Transform& body = followed->transform();
    // Overwrites x each frame, so only the y and z set in the scene have an effect.
    offset.x = body.forward().x * 2.5f;
    engine::Vector3 goal = body.position() + offset;
    engine::Vector3 from = transform().position();
    float step = engine().time.deltaTime * 50;
    float left = glm::distance(from, goal);
    // A 0.02 second frame allows 1 unit. Taking the goal when it is within reach also avoids
    // dividing by a zero distance.
    transform().SetPosition(left <= step ? goal : from + (goal - from) / left * step);
}

}  // namespace game
