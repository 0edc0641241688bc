/*
 * Works out an object's effective active state and its path by walking up the transform's parent
 * links, and tells the scene about activity changes and newly attached components.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), scene_(scene), transform_(*this) {}

SceneObject::~SceneObject() = default;

bool SceneObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().active_) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (active_ == active) return;
    // Read before the flag changes, because afterwards the old effective state can no longer be
    // worked out.
    bool wasActive = activeInHierarchy();
    active_ = active;
    scene_.ActiveChanged(*this, wasActive);
}

std::string SceneObject::Path() const {
    std::string path;
    for (const Transform* t = &transform_; t; t = t->parent())
        path = "/" + t->gameObject().name + path;
    return path;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    components_.push_back(std::move(component));
    scene_.ComponentAdded(*components_.back());
}

}  // namespace engine
