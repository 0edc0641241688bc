#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

// An entity of a scene: name, tag, active flag, transform and components.
class SceneObject : public Lifetime {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    std::string name;
    std::string tag = "Untagged";

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return scene_; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool CompareTag(const std::string& other) const { return tag == other; }
    // Asked to be removed at the end of this frame.
    bool IsBeingRemoved() const { return removalRequested_; }

    // "/Root/Child/Grandchild".
    std::string Path() const;

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (IsA<T>(*c)) return static_cast<T*>(c.get());
        return nullptr;
    }
    // The component a step needs: a missing one stops that step, as a missing reference does.
    template <class T>
    T& RequireComponent() const {
        if (T* component = GetComponent<T>()) return *component;
        throw MissingReferenceError("no such component on " + Path());
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (IsA<T>(*c)) found.push_back(static_cast<T*>(c.get()));
        return found;
    }
    // This object first, then its descendants in hierarchy order; inactive ones only if asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    template <class T>
    T& AddComponent() {
        auto component = Component::Create<T>();
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    // A component made from its registered description (scene loading).
    void AddComponent(std::unique_ptr<Component> component) { Attach(std::move(component)); }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> component);
    template <class F>
    void VisitSubtree(bool includeInactive, F&& visit) const;
    template <class F>
    bool VisitBelow(bool includeInactive, F& visit) const;

    Scene& scene_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_ = true;
    bool removalRequested_ = false;
};

// Visits this object and its descendants in hierarchy order until `visit` returns false.
template <class F>
void SceneObject::VisitSubtree(bool includeInactive, F&& visit) const {
    if (!includeInactive && !activeInHierarchy()) return;
    VisitBelow(includeInactive, visit);
}

template <class F>
bool SceneObject::VisitBelow(bool includeInactive, F& visit) const {
    if (!visit(*this)) return false;
    for (Transform* child : transform_.children()) {
        const SceneObject& object = child->gameObject();
        if (!includeInactive && !object.activeSelf()) continue;
        if (!object.VisitBelow(includeInactive, visit)) return false;
    }
    return true;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitSubtree(includeInactive, [&](const SceneObject& object) {
        if (!found) found = object.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    VisitSubtree(includeInactive, [&](const SceneObject& object) {
        for (T* c : object.GetComponents<T>()) found.push_back(c);
        return true;
    });
    return found;
}

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

}  // namespace engine
