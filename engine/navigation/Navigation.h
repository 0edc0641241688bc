#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

class NavMeshAgent;
class Scene;
enum class NavMeshPathStatus;

// Triangles of the walkable and blocking surfaces of a scene, in world space.
struct NavGeometry {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;  // three vertex indices each

    // Adds the 12 triangles of a box given by its centre, half extents and rotation.
    void AddBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation);
    bool operator==(const NavGeometry&) const = default;
};

// How the mesh is cut: the agents' size and what they can climb.
struct NavMeshSettings {
    float cellSize = 0.25f;
    float cellHeight = 0.1f;
    float agentRadius = 0.4f;
    float agentHeight = 2;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45;
};

// The navigation of the running game, reached as the scene's service<Navigation>(). Over
// Recast and Detour: the active scene gets a navigation mesh built from its static geometry
// (what `geometrySource` gives for it) the first time an agent asks, which is while the scene
// loads when it has agents; Detour's crowd moves the agents once per frame. A scene load drops
// the old mesh and crowd with their agents.
class Navigation {
public:
    using GeometrySource = std::function<NavGeometry(const Scene&)>;
    explicit Navigation(GeometrySource geometrySource, NavMeshSettings settings = {});
    ~Navigation();
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    // Moves every agent of the scene by `deltaTime` seconds; nothing at all when it is 0.
    void Update(Scene& scene, float deltaTime);
    // Builds the scene's mesh now (again, if it had one); false when its geometry has no
    // walkable surface.
    bool BuildNavMesh(Scene& scene);
    bool hasNavMesh(const Scene& scene) const;
    // The nearest point on the mesh within `maxDistance` (horizontally and vertically).
    std::optional<Vector3> SamplePosition(Scene& scene, const Vector3& point, float maxDistance);
    void SceneUnloaded(const Scene& scene);

    // Used by NavMeshAgent.
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    bool SetDestination(NavMeshAgent& agent, const Vector3& target);
    bool Warp(NavMeshAgent& agent, const Vector3& position);
    float RemainingDistance(const NavMeshAgent& agent) const;
    Vector3 Velocity(const NavMeshAgent& agent) const;
    void SetVelocity(NavMeshAgent& agent, const Vector3& velocity);
    bool IsOnNavMesh(const NavMeshAgent& agent) const;
    bool PathPending(const NavMeshAgent& agent) const;
    NavMeshPathStatus PathStatus(const NavMeshAgent& agent) const;

private:
    struct World;
    World* WorldFor(Scene& scene);
    const World* WorldOf(const NavMeshAgent& agent) const;

    GeometrySource geometrySource_;
    NavMeshSettings settings_;
    // The geometry last cut into a mesh and Detour's data for it: a scene loaded again (a
    // restart) gets the same mesh without cutting it again.
    std::optional<NavGeometry> cutGeometry_;
    std::vector<unsigned char> cutData_;
    std::unique_ptr<World> world_;
    const Scene* worldScene_ = nullptr;
};

}  // namespace engine
