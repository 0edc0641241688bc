/*
 * Passes the component's calls on to the scene's Navigation service, which owns the crowd, and
 * describes its state to the reflection registry. Enabling puts the agent into the crowd and
 * disabling takes it out; velocity, path and mesh state are asked of the service at each call and
 * not stored here. The destination is stored here, so it outlasts a spell outside the crowd and is
 * requested again on the way back in.
 */
#include "engine/navigation/NavMeshAgent.h"

#include "engine/navigation/Navigation.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/Scene.h"

namespace engine {

void NavMeshAgent::Register(Registry& registry) {
    registry.Register<NavMeshAgent>("NavMeshAgent")
        .Field("speed", &NavMeshAgent::speed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("radius", &NavMeshAgent::radius)
        .Field("height", &NavMeshAgent::height)
        .Field("isStopped", &NavMeshAgent::isStopped)
        .CustomState("destination", "vector3 (null before one is set)",
                     [](const NavMeshAgent& agent) {
                         return agent.hasDestination_
                                    ? FieldCodec<Vector3>::Write(agent.destination_)
                                    : json(nullptr);
                     })
        .CustomState("remainingDistance", "float",
                     [](const NavMeshAgent& agent) { return agent.remainingDistance(); })
        .CustomState(
            "velocity", "vector3",
            [](const NavMeshAgent& agent) { return FieldCodec<Vector3>::Write(agent.velocity()); })
        .CustomState("isOnNavMesh", "bool",
                     [](const NavMeshAgent& agent) { return agent.isOnNavMesh(); })
        .CustomState("hasPath", "bool", [](const NavMeshAgent& agent) { return agent.hasPath(); })
        .CustomState("pathStatus", FieldCodec<NavMeshPathStatus>::TypeName(registry),
                     [](const NavMeshAgent& agent) {
                         return FieldCodec<NavMeshPathStatus>::Write(agent.pathStatus());
                     });
}

Navigation& NavMeshAgent::navigation() const {
    return scene().service<Navigation>();
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    return navigation().SetDestination(*this, target);
}
float NavMeshAgent::remainingDistance() const {
    return navigation().RemainingDistance(*this);
}
Vector3 NavMeshAgent::velocity() const {
    return navigation().Velocity(*this);
}
void NavMeshAgent::SetVelocity(const Vector3& velocity) {
    navigation().SetVelocity(*this, velocity);
}
bool NavMeshAgent::Warp(const Vector3& position) {
    return navigation().Warp(*this, position);
}
bool NavMeshAgent::isOnNavMesh() const {
    return navigation().IsOnNavMesh(*this);
}
bool NavMeshAgent::hasPath() const {
    // A destination alone is not enough: pathStatus() is also PathInvalid while the agent has no
    // slot in the crowd, so a disabled agent has no path though it remembers where it was going.
    return hasDestination_ && pathStatus() != NavMeshPathStatus::PathInvalid;
}
bool NavMeshAgent::pathPending() const {
    return navigation().PathPending(*this);
}
NavMeshPathStatus NavMeshAgent::pathStatus() const {
    return navigation().PathStatus(*this);
}

void NavMeshAgent::OnEnable() {
    // The first agent enabled in a scene may set off the building of its mesh. Where there is
    // none, the agent simply stays without a slot.
    navigation().AddAgent(*this);
}
void NavMeshAgent::OnDisable() {
    // Clears the crowd's pointer to this agent, which Update would otherwise go on following.
    navigation().RemoveAgent(*this);
}

}  // namespace engine
