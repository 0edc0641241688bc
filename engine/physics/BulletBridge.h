#pragma once

// Internal to engine/physics: conversions between our math and Bullet's, shared by the files
// of the physics world.

#include <btBulletDynamicsCommon.h>

#include "engine/math/Vector.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Transform.h"

namespace engine::physics_detail {

inline constexpr int kFilterGroup = 1;
inline constexpr int kFilterMask = -1;

inline btVector3 ToBt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}
inline btTransform WorldPose(const Transform& t) {
    return btTransform(ToBt(t.rotation()), ToBt(t.position()));
}

inline bool SamePose(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getBasis()[0] == b.getBasis()[0] &&
           a.getBasis()[1] == b.getBasis()[1] && a.getBasis()[2] == b.getBasis()[2];
}

inline const ObjectTag* TagOf(const btCollisionObject* object) {
    return object ? static_cast<const ObjectTag*>(object->getUserPointer()) : nullptr;
}

// The body a collision object belongs to: its own, or that of its collider.
inline BodyEntry* BodyOf(const ObjectTag& tag) {
    return tag.body ? tag.body : tag.collider->body;
}

// Removed at the end of this frame, itself or through a parent.
bool BeingRemoved(const SceneObject& object);

}  // namespace engine::physics_detail
