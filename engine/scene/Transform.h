#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

class SceneObject;

// Position, rotation and scale relative to the parent, plus the ordered children.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    SceneObject& gameObject() const { return owner_; }

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& r);
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const { return EulerFromQuaternion(localRotation_); }
    void SetLocalEulerAngles(const Vector3& degrees) {
        SetLocalRotation(QuaternionFromEuler(degrees));
    }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& r);
    Vector3 eulerAngles() const { return EulerFromQuaternion(rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(QuaternionFromEuler(degrees)); }

    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }

    void Translate(const Vector3& delta) { SetPosition(position() + delta); }
    // Rotates by Euler degrees about the object's own axes.
    void Rotate(const Vector3& degrees) {
        SetLocalRotation(localRotation_ * QuaternionFromEuler(degrees));
    }

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;

    Transform* parent() const { return parent_; }
    // Reparents; with `keepWorldPose` the object stays where it is in the world.
    void SetParent(Transform* parent, bool keepWorldPose = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    // Direct child by name, or a slash-separated path below this transform.
    Transform* Find(const std::string& path) const;

    // Bumped on every change of this transform or an ancestor, so servers can spot moves.
    unsigned long long version() const;

private:
    friend class Scene;

    SceneObject& owner_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    unsigned long long version_ = 0;
    // A child's world pose as last composed, each with the version it was composed at: it is
    // composed again only once this transform or an ancestor has changed since.
    mutable Vector3 worldPosition_{0, 0, 0};
    mutable Quaternion worldRotation_{1, 0, 0, 0};
    mutable Vector3 worldScale_{1, 1, 1};
    mutable unsigned long long positionVersion_ = ~0ull;
    mutable unsigned long long rotationVersion_ = ~0ull;
    mutable unsigned long long scaleVersion_ = ~0ull;
};

}  // namespace engine
