/*
 * Runs one fixed step: changes made by code go into Bullet, the simulation advances, poses and
 * velocities come back, and events go out. The written values and versions kept on each entry tell
 * this write-back from a later change by code. Sync must come before ApplyDynamics, which uses the
 * bodies it builds, and events come last so that hooks see the new poses.
 */
#include <algorithm>

#include "engine/physics/BulletBridge.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/time/Time.h"

namespace engine::physics_detail {

void PhysicsWorld::ApplyDynamics() {
    for (auto& entry : bodies_) {
        Rigidbody& rb = *entry->rigidbody;
        if (!entry->inWorld) continue;
        if (entry->kinematic) {
            // Dropped rather than kept, or they would all act at once if the body became dynamic.
            rb.pendingForce_ = rb.pendingAcceleration_ = rb.pendingImpulse_ =
                rb.pendingVelocityChange_ = {};
            const btRigidBody& body = *entry->body;
            // For a MovePosition, Sync moves only the world transform, so the difference is this
            // step's move: 0.1 m in 0.02 s gives 5 m/s. A teleport sets both and gives zero.
            btVector3 move = body.getWorldTransform().getOrigin() -
                             body.getInterpolationWorldTransform().getOrigin();
            float dt = time_.fixedDeltaTime;
            entry->preStepVelocity = dt > 0 ? FromBt(move / dt) : Vector3(0, 0, 0);
            continue;
        }
        btRigidBody& body = *entry->body;
        if (rb.freezeRotation) rb.angularVelocity = {};
        // Only a velocity changed since the last write-back is pushed; waking the body every step
        // would keep it from sleeping.
        if (rb.velocity != entry->writtenVelocity) {
            body.setLinearVelocity(ToBt(rb.velocity));
            body.activate();
        }
        if (rb.angularVelocity != entry->writtenAngularVelocity) {
            body.setAngularVelocity(ToBt(rb.angularVelocity));
            body.activate();
        }
        float mass = std::max(rb.mass, 1e-6f);
        // An impulse of 10 on a mass of 2 adds 5 m/s.
        Vector3 velocityChange = rb.pendingImpulse_ / mass + rb.pendingVelocityChange_;
        if (velocityChange != Vector3(0, 0, 0)) {
            body.setLinearVelocity(body.getLinearVelocity() + ToBt(velocityChange));
            body.activate();
        }
        Vector3 force = rb.pendingForce_ + rb.pendingAcceleration_ * mass;
        if (force != Vector3(0, 0, 0)) {
            body.applyCentralForce(ToBt(force));
            body.activate();
        }
        rb.pendingForce_ = rb.pendingAcceleration_ = rb.pendingImpulse_ =
            rb.pendingVelocityChange_ = {};
        entry->preStepVelocity = FromBt(body.getLinearVelocity());
    }
}

void PhysicsWorld::WriteBack() {
    for (auto& entry : bodies_) {
        if (!entry->inWorld || entry->kinematic) continue;
        Rigidbody& rb = *entry->rigidbody;
        const btRigidBody& body = *entry->body;
        rb.velocity = FromBt(body.getLinearVelocity());
        rb.angularVelocity = FromBt(body.getAngularVelocity());
        entry->writtenVelocity = rb.velocity;
        entry->writtenAngularVelocity = rb.angularVelocity;
        const btTransform& pose = body.getWorldTransform();
        // Skipping an unmoved body leaves its transform's version alone, so Sync has no move to
        // handle.
        if (SamePose(pose, entry->writtenPose)) continue;
        Transform& t = rb.transform();
        t.SetPosition(FromBt(pose.getOrigin()));
        t.SetRotation(FromBt(pose.getRotation()));
        entry->writtenPose = pose;
        entry->version = t.version();
        // Its solids moved with it and stay where they were on it: nothing to sync next step.
        for (ColliderEntry* solid : entry->solids) solid->version = solid->transform->version();
    }
}

void PhysicsWorld::Step(float deltaTime) {
    if (retired_) return;
    TakeMoves();
    Sync();
    ApplyDynamics();
    // With 0 substeps Bullet advances once by the whole deltaTime.
    world_->stepSimulation(deltaTime, 0, deltaTime);
    ++steps_;
    WriteBack();
    std::vector<PhysicsEvent> events;
    CollectEvents(events);
    Deliver(events);
}

}  // namespace engine::physics_detail
