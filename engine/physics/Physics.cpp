/*
 * Keeps one current physics world, made on demand for the active scene, and forwards steps and
 * queries to it. The queries reach it through ActiveWorld and WorldFor, so the first call for a
 * new scene replaces the old world before it runs. A world dropped during a step is parked until
 * the outermost step has returned. Gravity is held here, so it outlasts each world and is handed
 * to the next.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

namespace engine {

Physics::Physics(const Time& time, std::function<Scene*()> activeScene)
    : time_(time), activeScene_(std::move(activeScene)) {}

void Physics::SceneLoaded(Scene& scene) {
    // Checks world_ directly instead of calling WorldFor, so a scene without a world yet does not
    // get one here.
    if (world_ && worldScene_ == &scene) world_->Prepare();
}

void Physics::SceneUnloaded(const Scene& scene) {
    if (worldScene_ == &scene) DropWorld();
}

Physics::~Physics() = default;

void Physics::SetGravity(const Vector3& gravity) {
    gravity_ = gravity;
    if (world_) world_->SetGravity(gravity);
}

void Physics::DropWorld() {
    if (!world_) return;
    // If that world is running (a scene load from one of its hooks), it stops at once and is
    // freed when its step returns.
    world_->Retire();
    if (running_ > 0)
        retired_.push_back(std::move(world_));
    else
        world_.reset();
    worldScene_ = nullptr;
}

physics_detail::PhysicsWorld* Physics::WorldFor(Scene& scene) {
    if (&scene != activeScene_()) return nullptr;
    if (world_ && worldScene_ != &scene) DropWorld();
    if (!world_) {
        world_ = std::make_unique<physics_detail::PhysicsWorld>(time_, scene, gravity_);
        // Set before AdoptScene, so a WorldFor call for this scene made while it is adopted would
        // find this world instead of building a second.
        worldScene_ = &scene;
        world_->AdoptScene();
    }
    return world_.get();
}

physics_detail::PhysicsWorld* Physics::ActiveWorld() {
    Scene* scene = activeScene_();
    return scene ? WorldFor(*scene) : nullptr;
}

void Physics::Step(Scene& scene, float deltaTime) {
    physics_detail::PhysicsWorld* world = WorldFor(scene);
    if (!world) return;
    ++running_;
    // A hook may drop world_ during this call; the local pointer stays valid because running_ is
    // above zero and DropWorld then parks the world.
    world->Step(deltaTime);
    --running_;
    // Steps can nest, so parked worlds are freed only at depth zero, when no outer Step can still
    // be inside one.
    if (running_ == 0) retired_.clear();
}

long long Physics::stepCount() {
    physics_detail::PhysicsWorld* world = ActiveWorld();
    return world ? world->steps() : 0;
}

std::optional<RaycastHit> Physics::Raycast(const Vector3& origin, const Vector3& direction,
                                           float maxDistance, QueryTriggers triggers) {
    std::vector<RaycastHit> hits = RaycastAll(origin, direction, maxDistance, triggers);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, QueryTriggers triggers) {
    physics_detail::PhysicsWorld* world = ActiveWorld();
    return world ? world->RaycastAll(origin, direction, maxDistance, triggers)
                 : std::vector<RaycastHit>{};
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius,
                                              QueryTriggers triggers) {
    physics_detail::PhysicsWorld* world = ActiveWorld();
    return world ? world->OverlapSphere(center, radius, triggers) : std::vector<Collider*>{};
}

}  // namespace engine
