/*
 * Keeps at most one 2D world, built on the first step of the active scene and dropped when that
 * scene unloads or another one steps in its place.
 */
#include "engine/physics2d/Physics2D.h"

#include "engine/physics2d/World2D.h"

namespace engine {

Physics2D::Physics2D(std::function<Scene*()> activeScene) : activeScene_(std::move(activeScene)) {}

// Defined here, where World2D is a complete type, as unique_ptr needs to delete it.
Physics2D::~Physics2D() = default;

void Physics2D::Step(Scene& scene, float deltaTime) {
    if (&scene != activeScene_()) return;
    if (world_ && worldScene_ != &scene) world_.reset();
    if (!world_) {
        world_ = std::make_unique<physics2d_detail::World2D>(scene);
        worldScene_ = &scene;
    }
    world_->Step(deltaTime);
}

void Physics2D::SceneUnloaded(const Scene& scene) {
    if (worldScene_ != &scene) return;
    world_.reset();
    worldScene_ = nullptr;
}

}  // namespace engine
