/*
 * Sends a navigation agent round a closed course of waypoints. Entering the current waypoint's
 * trigger picks the next, while Update holds the agent still until GameManager's start flag is
 * set.
 */
#include "game/flow/RaceDriver.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/GameManager.h"

namespace game {

void RaceDriver::Register(engine::Registry& registry) {
    registry.Register<RaceDriver>("RaceDriver")
        .Field("course", &RaceDriver::course)
        .Field("laneOffset", &RaceDriver::laneOffset)
        .State("waypoint", &RaceDriver::waypoint_)
        .Check([](const RaceDriver& driver, engine::LoadContext& c) {
            c.RequireAtLeast("course", driver.course.size(), 1);
        });
}

void RaceDriver::Start() {
    HeadFor(0);
}

void RaceDriver::Update() {
    gameObject().RequireComponent<engine::NavMeshAgent>().isStopped = !GameManager::instance->start;
}

void RaceDriver::OnTriggerEnter(engine::Collider& other) {
    // Other triggers are ignored, later waypoints included, so the course is taken in order.
    if (&other.gameObject() != course[static_cast<size_t>(waypoint_)].Get()) return;
    // With four waypoints, 3 leads back to 0. The load check for at least one entry keeps the
    // modulo from dividing by zero.
    HeadFor((waypoint_ + 1) % static_cast<int>(course.size()));
}

void RaceDriver::HeadFor(int index) {
    waypoint_ = index;
    const engine::Transform& target = course[static_cast<size_t>(index)]->transform();
    gameObject().RequireComponent<engine::NavMeshAgent>().SetDestination(
        target.position() + target.right() * laneOffset);
}

}  // namespace game
