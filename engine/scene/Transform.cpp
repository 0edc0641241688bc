/*
 * Keeps each pose relative to the parent and composes world values on demand. Setters stamp the
 * transform from one shared counter; the world getters compare the newest stamp up the parent
 * chain with the one stored beside their cached result, and compose again only when they differ.
 * World setters convert to local values first, and reparenting brackets the change of parent with
 * the scene's bookkeeping.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
// Shared by all transforms, so a new stamp exceeds every earlier one and the maximum along a
// parent chain rises when any link changes.
unsigned long long NextVersion() {
    static unsigned long long counter = 0;
    return ++counter;
}
}  // namespace

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    version_ = NextVersion();
}

void Transform::SetLocalRotation(const Quaternion& r) {
    localRotation_ = glm::normalize(r);
    version_ = NextVersion();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    version_ = NextVersion();
}

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    if (unsigned long long now = version(); positionVersion_ != now) {
        worldPosition_ = parent_->TransformPoint(localPosition_);
        positionVersion_ = now;
    }
    return worldPosition_;
}

Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    if (unsigned long long now = version(); rotationVersion_ != now) {
        worldRotation_ = parent_->rotation() * localRotation_;
        rotationVersion_ = now;
    }
    return worldRotation_;
}

Vector3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    if (unsigned long long now = version(); scaleVersion_ != now) {
        worldScale_ = parent_->lossyScale() * localScale_;
        scaleVersion_ = now;
    }
    return worldScale_;
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& r) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * r : r);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 p = localRotation_ * (localScale_ * local) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    // Undoes TransformPoint in reverse: ancestors first, then this offset, rotation and scale.
    // Unrotated at x 10 with scale 2, world 14 gives (14 - 10) / 2 = 2. An axis of zero scale
    // yields 0.
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = glm::inverse(localRotation_) * (p - localPosition_);
    auto safeDivide = [](float v, float s) { return s == 0.0f ? 0.0f : v / s; };
    return {safeDivide(p.x, localScale_.x), safeDivide(p.y, localScale_.y),
            safeDivide(p.z, localScale_.z)};
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    // Meeting this transform above the new parent would close a loop, and the walks up the parent
    // chain would never end.
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) throw std::logic_error("an object cannot become a child of itself");
    if (parent && &parent->owner_.scene() != &owner_.scene())
        throw std::logic_error("parent belongs to another scene");
    // Pose and active state depend on the old parent, so they are read before it is replaced.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    bool wasActive = owner_.activeInHierarchy();
    owner_.scene().DetachFromParentOrRoots(owner_);
    parent_ = parent;
    owner_.scene().AttachToParentOrRoots(owner_);
    owner_.scene().ParentChanged();
    // Only position and rotation are restored; the local scale stays, so the world scale may
    // change.
    if (keepWorldPose) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
    }
    // Needed even when no setter ran: with own stamp 5, old parent 3 and new parent 4, the newest
    // would stay 5 and the cached world pose would pass as current.
    version_ = NextVersion();
    owner_.scene().ActiveChanged(owner_, wasActive);
}

Transform& Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        throw std::out_of_range("child index " + std::to_string(index) + " out of range");
    return *children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return owner_.scene().RootIndex(owner_);
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* current = this;
    size_t start = 0;
    // Each pass descends one level, taking the first child that matches; a part without a match
    // ends the search with null.
    while (current && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? slash : slash - start);
        const Transform* next = nullptr;
        for (Transform* child : current->children_)
            if (child->owner_.name == part) {
                next = child;
                break;
            }
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(current);
}

unsigned long long Transform::version() const {
    unsigned long long newest = version_;
    for (const Transform* t = parent_; t; t = t->parent_) newest = std::max(newest, t->version_);
    return newest;
}

}  // namespace engine
