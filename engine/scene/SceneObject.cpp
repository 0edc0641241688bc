#include "engine/scene/SceneObject.h"

#include "engine/Engine.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/Registry.h"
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
    bool wasActive = activeInHierarchy();
    active_ = active;
    scene_.ActiveChanged(*this, wasActive);
}

std::string SceneObject::Path() const {
    std::string path;
    for (const Transform* t = &transform_; t; t = t->parent()) path = "/" + t->gameObject().name + path;
    return path;
}

Component* SceneObject::GetComponentByTypeName(const std::string& typeName) const {
    return FindComponentNamed(*this, typeName);
}

Component& SceneObject::AddComponent(const TypeInfo& type) {
    std::unique_ptr<Component> component = type.create();
    component->typeInfo_ = &type;
    Component& ref = *component;
    Attach(std::move(component));
    return ref;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    // typeid of a plain reference: through the smart pointer it would be a call in an operand.
    const Component& added = *component;
    if (!component->typeInfo_) component->typeInfo_ = scene_.engine().registry.Find(typeid(added));
    components_.push_back(std::move(component));
    scene_.ComponentAdded(*components_.back());
}

}  // namespace engine
