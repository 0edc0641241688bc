#pragma once

#include <array>

#include "engine/math/Vector.h"
#include "engine/reflect/EnumNames.h"
#include "engine/scene/Component.h"

namespace engine {

class Navigation;

// Whether the agent's path reaches its destination, ends short of it, or there is none.
enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

template <>
struct EnumNames<NavMeshPathStatus> {
    static constexpr std::array names = {"PathComplete", "PathPartial", "PathInvalid"};
};

// An agent on the scene's navigation mesh, moved by the navigation server's crowd once per
// frame (after the updates): it walks to its destination around obstacles and other agents
// and writes its position (its feet, on the mesh) and its heading to the object's transform.
// While `isStopped` it keeps its path but stands still; setting a destination does not clear
// the flag. A destination off the mesh goes to the nearest point on it.
class NavMeshAgent : public Component {
public:
    static void Register(Registry& registry);

    float speed = 3.5f;
    float acceleration = 8;
    float stoppingDistance = 0;
    float radius = 0.5f;
    float height = 2;
    bool isStopped = false;

    // False when there is no mesh near the point.
    bool SetDestination(const Vector3& target);
    Vector3 destination() const { return destination_; }
    // Along the path from the agent to its destination; 0 without a destination.
    float remainingDistance() const;
    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    // Moves the agent there at once (to the nearest point on the mesh); false when there is no
    // mesh.
    bool Warp(const Vector3& position);
    bool isOnNavMesh() const;
    bool hasPath() const;
    bool pathPending() const;
    NavMeshPathStatus pathStatus() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Navigation;
    Navigation& navigation() const;

    int crowdIndex_ = -1;  // the agent's slot in the crowd, -1 when not in one
    bool hasDestination_ = false;
    bool wasStopped_ = false;
    Vector3 destination_{0, 0, 0};
};

}  // namespace engine
