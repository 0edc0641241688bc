#pragma once

#include <functional>
#include <memory>

namespace engine {

class Scene;

namespace physics2d_detail {
class World2D;
}

// The 2D physics of the running game, beside the 3D world, over Box2D: Rigidbody2D,
// Collider2D and HingeJoint2D components in their objects' x-y planes. One world for the
// active scene, made at its first step and dropped when the scene unloads; stepped once per
// fixed step after the 3D world, so a time scale of 0 runs none. Each step first takes in
// what the scene changed (components enabled or gone, transforms and velocities set by code,
// joints connected or let go), then steps, then writes the dynamic bodies back. Gravity is
// 9.81 down the y axis.
// The components need no calls of their own: the world finds them each step.
class Physics2D {
public:
    explicit Physics2D(std::function<Scene*()> activeScene);
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // One fixed step of the active scene (the engine's fixed-step handler).
    void Step(Scene& scene, float deltaTime);
    void SceneUnloaded(const Scene& scene);

private:
    std::function<Scene*()> activeScene_;
    std::unique_ptr<physics2d_detail::World2D> world_;
    const Scene* worldScene_ = nullptr;
};

}  // namespace engine
