/*
 * Holds one navigation world at a time, a mesh with its query and crowd, and moves the agents of
 * the scene it was built for. The world is built on request or when WorldFor is asked about a
 * scene other than the current one. An agent's slot is recorded twice, as the index in the agent
 * and as a pointer in the world's table, and AddAgent and RemoveAgent change both together. Each
 * frame Update copies the agents' settings into the crowd, steps it once and writes positions and
 * headings back to the transforms.
 */
#include "engine/navigation/Navigation.h"

#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <stdexcept>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuild.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

// Room for large battles; Detour sizes its grids by it once.
constexpr int kMaxAgents = 1024;
// Detour derives the crowd's neighbour grid and the box in which it looks for polygons from this
// radius.
constexpr float kMaxAgentRadius = 2;
// How far from the mesh a destination or a warp may lie and still find it.
const float kSearchExtents[3] = {20, 10, 20};
// Below this speed an agent keeps its heading.
constexpr float kTurnSpeed = 0.05f;

Vector3 ToVector(const float* v) {
    return {v[0], v[1], v[2]};
}

bool WithinReach(const Vector3& point) {
    // NaN fails the comparison too.
    return std::abs(point.x) <= kFarthestNavPoint && std::abs(point.y) <= kFarthestNavPoint &&
           std::abs(point.z) <= kFarthestNavPoint;
}

}  // namespace

void NavGeometry::AddBox(const Vector3& center, const Vector3& halfExtents,
                         const Quaternion& rotation) {
    int first = static_cast<int>(vertices.size());
    // The bits of i pick the signs: bit 0 for x, bit 1 for y, bit 2 for z. Corner 6 is (-x, +y,
    // +z), and the top face is the four corners with bit 1 set.
    for (int i = 0; i < 8; ++i) {
        Vector3 corner((i & 1) ? halfExtents.x : -halfExtents.x,
                       (i & 2) ? halfExtents.y : -halfExtents.y,
                       (i & 4) ? halfExtents.z : -halfExtents.z);
        vertices.push_back(center + rotation * corner);
    }
    // Faces wound so that Recast's normal (cross of the first two edges) points outwards;
    // only the top ones can be walked on.
    static constexpr int kFaces[6][4] = {{2, 6, 7, 3}, {0, 1, 5, 4}, {0, 2, 3, 1},
                                         {4, 5, 7, 6}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    // Each face is split along the diagonal from its first corner to its third, which keeps the
    // winding: the top, 2 6 7 3, gives 2 6 7 and 2 7 3. Adding `first` lets many boxes share one
    // list; in a second box that first triangle is 10 14 15.
    for (const auto& face : kFaces)
        triangles.insert(triangles.end(), {first + face[0], first + face[1], first + face[2],
                                           first + face[0], first + face[2], first + face[3]});
}

// The query and crowd exist only when there is a mesh, so a test of `crowd` stands for all three.
// A world without a mesh is still kept, which spares a level with nothing walkable a new build at
// each call. `agents` is indexed by crowd slot, with null for a free one.
struct Navigation::World {
    NavMeshPointer mesh;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    std::vector<NavMeshAgent*> agents = std::vector<NavMeshAgent*>(kMaxAgents, nullptr);

    // This body runs before the members are destroyed, so the crowd and query go before the mesh
    // they point into.
    ~World() {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
    }

    // The filter the crowd's agents use, so that a point found with it lies on a polygon they may
    // cross. Needs a crowd.
    const dtQueryFilter& filter() const { return *crowd->getFilter(0); }

    // The nearest point on the mesh and its polygon, or none.
    std::optional<std::pair<dtPolyRef, Vector3>> Nearest(const Vector3& point,
                                                         const float* extents) const {
        // Detour turns the point into tile numbers, which a point out of reach overflows.
        if (!crowd || !WithinReach(point)) return std::nullopt;
        dtPolyRef ref = 0;
        float nearest[3];
        // The search also succeeds when the box holds no polygon; the reference then stays 0.
        if (dtStatusFailed(query->findNearestPoly(&point.x, extents, &filter(), &ref, nearest)) ||
            !ref)
            return std::nullopt;
        return std::pair{ref, ToVector(nearest)};
    }
};

Navigation::Navigation(GeometrySource geometrySource, NavMeshSettings settings)
    : geometrySource_(std::move(geometrySource)), settings_(settings) {}

Navigation::~Navigation() = default;

bool Navigation::BuildNavMesh(Scene& scene) {
    auto world = std::make_unique<World>();
    NavGeometry geometry = geometrySource_(scene);
    // The cut is repeated only when the geometry differs from the last one cut. Reloading an
    // unchanged level goes straight to making a mesh from the kept data, and an empty result is
    // reused in the same way.
    if (!cutGeometry_ || *cutGeometry_ != geometry) {
        cutData_ = BuildDetourMeshData(geometry, settings_);
        cutGeometry_ = std::move(geometry);
    }
    world->mesh = MeshFromData(cutData_);
    if (world->mesh) {
        world->query = dtAllocNavMeshQuery();
        world->crowd = dtAllocCrowd();
        // Throwing here leaves the current world and its agents in place, since world_ is replaced
        // only further down.
        if (dtStatusFailed(world->query->init(world->mesh.get(), 2048)) ||
            !world->crowd->init(kMaxAgents, kMaxAgentRadius, world->mesh.get()))
            throw std::runtime_error("Detour could not set up a query or a crowd");
    }
    // Agents already in the old crowd join the new one.
    std::vector<NavMeshAgent*> agents;
    if (world_ && worldScene_ == &scene)
        for (NavMeshAgent* agent : world_->agents)
            if (agent) agents.push_back(agent);
    // The agents must leave while the old world is still in place, because their indices belong to
    // its crowd. They join again only once world_ and worldScene_ are both set, or WorldFor inside
    // AddAgent would start another build. Destinations survive, as AddAgent requests them anew.
    for (NavMeshAgent* agent : agents) RemoveAgent(*agent);
    world_ = std::move(world);
    worldScene_ = &scene;
    for (NavMeshAgent* agent : agents) AddAgent(*agent);
    return world_->crowd != nullptr;
}

// The result is not null, because a build without a mesh still sets world_; its crowd can be null,
// which callers have to test. Asking about another scene replaces the current world.
Navigation::World* Navigation::WorldFor(Scene& scene) {
    if (!world_ || worldScene_ != &scene) BuildNavMesh(scene);
    return world_.get();
}

// Unlike WorldFor this builds nothing. Null means that the agent has no slot or that there is no
// crowd, and callers then give a plain answer such as zero velocity.
const Navigation::World* Navigation::WorldOf(const NavMeshAgent& agent) const {
    return agent.crowdIndex_ >= 0 && world_ && world_->crowd ? world_.get() : nullptr;
}

bool Navigation::hasNavMesh(const Scene& scene) const {
    return world_ && worldScene_ == &scene && world_->crowd;
}

std::optional<Vector3> Navigation::SamplePosition(Scene& scene, const Vector3& point,
                                                  float maxDistance) {
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    auto nearest = WorldFor(scene)->Nearest(point, extents);
    if (!nearest) return std::nullopt;
    return nearest->second;
}

void Navigation::SceneUnloaded(const Scene& scene) {
    if (worldScene_ != &scene) return;
    // The scene is recognised by its address alone, so the pointer is cleared too: a later scene
    // at the same address would otherwise pass for this one. The cut data stays for a reload.
    world_.reset();
    worldScene_ = nullptr;
}

void Navigation::AddAgent(NavMeshAgent& agent) {
    World& world = *WorldFor(agent.scene());
    if (!world.crowd) return;
    Vector3 position = agent.transform().position();
    // An agent out of reach is off the mesh, as one is where there is no mesh.
    if (!WithinReach(position)) return;
    // With no mesh nearby the agent joins where it stands. Detour then gives it a slot in the
    // invalid state, which is what IsOnNavMesh tests.
    if (auto nearest = world.Nearest(position, kSearchExtents)) position = nearest->second;
    dtCrowdAgentParams params{};
    params.radius = agent.radius;
    params.height = agent.height;
    params.maxAcceleration = agent.acceleration;
    params.maxSpeed = agent.isStopped ? 0 : agent.speed;
    // Both ranges grow with the agent: a radius of 0.5 looks 6 units around for neighbours and 15
    // units along the path for shortcuts.
    params.collisionQueryRange = agent.radius * 12;
    params.pathOptimizationRange = agent.radius * 30;
    params.separationWeight = 2;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS |
                         DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    int index = world.crowd->addAgent(&position.x, &params);
    // The crowd is full. The agent keeps index -1, and Update does not move it.
    if (index < 0) return;
    agent.crowdIndex_ = index;
    world.agents[static_cast<size_t>(index)] = &agent;
    // Covers a destination set before the agent had a slot, or requested from a crowd it has since
    // left.
    if (agent.hasDestination_) SetDestination(agent, agent.destination_);
}

void Navigation::RemoveAgent(NavMeshAgent& agent) {
    if (agent.crowdIndex_ < 0) return;
    // When the world has gone already, its slots went with it and only the index is left to reset.
    // A second call returns above.
    if (world_ && world_->crowd) {
        world_->crowd->removeAgent(agent.crowdIndex_);
        world_->agents[static_cast<size_t>(agent.crowdIndex_)] = nullptr;
    }
    agent.crowdIndex_ = -1;
}

bool Navigation::SetDestination(NavMeshAgent& agent, const Vector3& target) {
    World* world = WorldFor(agent.scene());
    auto nearest = world->Nearest(target, kSearchExtents);
    if (!nearest) return false;
    // The point on the mesh is stored, not the target asked for, so distances are measured to a
    // place the agent can stand on.
    agent.destination_ = nearest->second;
    agent.hasDestination_ = true;
    // Still a success: the destination is remembered, and AddAgent makes the request once the
    // agent gets a slot.
    if (agent.crowdIndex_ < 0) return true;
    return world->crowd->requestMoveTarget(agent.crowdIndex_, nearest->first, &nearest->second.x);
}

bool Navigation::Warp(NavMeshAgent& agent, const Vector3& position) {
    World* world = WorldFor(agent.scene());
    auto nearest = world->Nearest(position, kSearchExtents);
    if (!nearest) return false;
    // Leaving and rejoining drops the old path and velocity. The transform moves in between
    // because AddAgent takes the starting position from it; it also requests a kept destination
    // again from the new place.
    RemoveAgent(agent);
    agent.transform().SetPosition(nearest->second);
    AddAgent(agent);
    return true;
}

float Navigation::RemainingDistance(const NavMeshAgent& agent) const {
    const World* world = WorldOf(agent);
    if (!agent.hasDestination_) return 0;
    Vector3 from = agent.transform().position();
    if (!world) return glm::distance(from, agent.destination_);
    const dtCrowdAgent& a = *world->crowd->getAgent(agent.crowdIndex_);
    // There is no finished path to follow yet, so the straight line stands in for it.
    if (a.targetState != DT_CROWDAGENT_TARGET_VALID)
        return glm::distance(ToVector(a.npos), agent.destination_);
    // Along the corners of the straight path, then straight on to the path's end.
    float distance = 0;
    Vector3 at = ToVector(a.npos);
    // Detour keeps only the next few corners, as x, y, z triples, so the rest of a long path
    // counts as a straight line and the sum can be less than the real way. From (0, 0, 0) by
    // corners (3, 0, 0) and (3, 0, 4), the last being the target, it is 3 + 4 + 0 = 7.
    for (int i = 0; i < a.ncorners; ++i) {
        Vector3 corner = ToVector(&a.cornerVerts[i * 3]);
        distance += glm::distance(at, corner);
        at = corner;
    }
    return distance + glm::distance(at, ToVector(a.corridor.getTarget()));
}

Vector3 Navigation::Velocity(const NavMeshAgent& agent) const {
    const World* world = WorldOf(agent);
    if (!world) return {0, 0, 0};
    return ToVector(world->crowd->getAgent(agent.crowdIndex_)->vel);
}

void Navigation::SetVelocity(NavMeshAgent& agent, const Vector3& velocity) {
    if (!WorldOf(agent)) return;
    dtCrowdAgent& a = *world_->crowd->getEditableAgent(agent.crowdIndex_);
    // The current velocity, the one picked after avoidance and the desired one. Detour accelerates
    // the first towards the second, so setting `vel` alone would leave it pulled back towards an
    // older wish.
    for (float* v : {a.vel, a.nvel, a.dvel}) {
        v[0] = velocity.x;
        v[1] = velocity.y;
        v[2] = velocity.z;
    }
}

bool Navigation::IsOnNavMesh(const NavMeshAgent& agent) const {
    const World* world = WorldOf(agent);
    return world && world->crowd->getAgent(agent.crowdIndex_)->state != DT_CROWDAGENT_STATE_INVALID;
}

bool Navigation::PathPending(const NavMeshAgent& agent) const {
    const World* world = WorldOf(agent);
    if (!world) return false;
    unsigned char state = world->crowd->getAgent(agent.crowdIndex_)->targetState;
    return state == DT_CROWDAGENT_TARGET_REQUESTING ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

NavMeshPathStatus Navigation::PathStatus(const NavMeshAgent& agent) const {
    const World* world = WorldOf(agent);
    if (!world || !agent.hasDestination_) return NavMeshPathStatus::PathInvalid;
    const dtCrowdAgent& a = *world->crowd->getAgent(agent.crowdIndex_);
    // Only a failed request counts as no path. One still being worked out already reads as
    // complete or partial, and PathPending tells it apart.
    if (a.targetState == DT_CROWDAGENT_TARGET_FAILED) return NavMeshPathStatus::PathInvalid;
    return a.partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

void Navigation::Update(Scene& scene, float deltaTime) {
    if (deltaTime <= 0 || !world_ || worldScene_ != &scene || !world_->crowd) return;
    dtCrowd& crowd = *world_->crowd;
    for (NavMeshAgent* agent : world_->agents) {
        if (!agent) continue;
        // Stopped, or within its stopping distance: it keeps its path and stands. A follower
        // asks for its target's place every frame, so its path is always pending: then the
        // straight way there is the distance left.
        float left = PathPending(*agent)
                         ? glm::distance(agent->transform().position(), agent->destination_)
                         : RemainingDistance(*agent);
        // With a stopping distance of 2 and 1.8 left, the top speed becomes 0 and the agent
        // brakes. Pushed back to 2.1 it walks again, since the test is made afresh each frame.
        bool arrived = agent->hasDestination_ && left <= agent->stoppingDistance;
        // updateAgentParameters replaces the whole set, so the current one is copied and changed.
        // Only speed and acceleration are refreshed: a new radius or height takes effect when the
        // agent next joins a crowd.
        dtCrowdAgentParams params = crowd.getAgent(agent->crowdIndex_)->params;
        params.maxSpeed = agent->isStopped || arrived ? 0 : agent->speed;
        params.maxAcceleration = agent->acceleration;
        crowd.updateAgentParameters(agent->crowdIndex_, &params);
    }
    crowd.update(deltaTime, nullptr);
    for (NavMeshAgent* agent : world_->agents) {
        if (!agent) continue;
        const dtCrowdAgent& a = *crowd.getAgent(agent->crowdIndex_);
        Transform& transform = agent->transform();
        transform.SetPosition(ToVector(a.npos));
        // Only the level part of the velocity counts, so slopes do not tilt the agent. The angle
        // is measured from +z towards +x: a velocity of (1, 0, 0) gives atan2(1, 0), a turn of 90
        // degrees.
        if (std::hypot(a.vel[0], a.vel[2]) > kTurnSpeed)
            transform.SetRotation(
                QuaternionFromEuler({0, glm::degrees(std::atan2(a.vel[0], a.vel[2])), 0}));
    }
}

}  // namespace engine
