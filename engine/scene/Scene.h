#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/scene/SceneHost.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Services.h"
#include "engine/scene/Template.h"

namespace engine {

// Owns the objects of one loaded scene and runs their hooks.
class Scene {
public:
    Scene(SceneHost& host, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    SceneHost& host() const { return host_; }
    Engine& engine() const { return host_.engine(); }
    Platform& platform() const { return host_.platform(); }
    // A runner or server of the layers above, e.g. service<TweenRunner>().
    template <class T>
    T& service() const {
        return host_.services().Get<T>();
    }
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLive() const { return live_; }

    // A new active object, as a root or under `parent`.
    SceneObject& CreateObject(const std::string& name, Transform* parent = nullptr);
    // Removes the object and its children at the end of the frame (or after `delay` seconds).
    void Destroy(SceneObject& object, float delay = 0);
    // Removes one component from its object, likewise: its disable and destroy hooks run, it
    // leaves every list, and references to it read empty.
    void Destroy(Component& component, float delay = 0);
    // A copy of the template at a world position and rotation, optionally under a parent;
    // its objects get their creation and enable steps at once, their first frame before
    // their first update. Throws SceneError for a broken template.
    SceneObject& Instantiate(const TemplateRef& source, const Vector3& position,
                             const Quaternion& rotation, Transform* parent = nullptr);
    SceneObject& Instantiate(const TemplateRef& source, Transform* parent = nullptr);
    // At a world position, with the template's own rotation.
    SceneObject& Instantiate(const TemplateRef& source, const Vector3& position,
                             Transform* parent = nullptr);
    SceneObject& InstantiateByName(const std::string& templateName, const Vector3& position,
                                   const Quaternion& rotation, Transform* parent = nullptr);

    // First active object with this name; a name with slashes is taken as a path.
    SceneObject* Find(const std::string& nameOrPath) const;
    // "/Root/Child", active or not.
    SceneObject* FindPath(const std::string& path) const;
    SceneObject* FindWithTag(const std::string& tag) const;
    std::vector<SceneObject*> FindAllWithTag(const std::string& tag) const;
    template <class T>
    T* FindObjectOfType() const;
    template <class T>
    std::vector<T*> FindObjectsOfType() const;

    // The active and enabled components of type T (or of a type derived from it), type by type
    // in the order they were enabled. The scene keeps a list per component class, so asking
    // makes no search of the scene.
    template <class T>
    std::vector<T*> EnabledComponents() const;
    // Whether `a` comes before `b` in hierarchy order (a parent before its children).
    bool ComesBefore(const SceneObject& a, const SceneObject& b) const;
    // Changes whenever an object is added, removed or given another parent.
    unsigned long long hierarchyVersion() const { return hierarchyVersion_; }
    // Changes only when an object already in the scene is given another parent: what hangs
    // under what stays put while objects come and go.
    unsigned long long parentsVersion() const { return parentsVersion_; }

    const std::vector<Transform*>& roots() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }

    // Frame steps, driven by the engine.
    void Activate();
    void RunStarts();
    void RunFixedUpdates();
    void RunUpdates();
    void RunLateUpdates();
    void ProcessRemovals();
    // Removes every object with its hooks (the scene is being replaced).
    void Unload();

    // Runs one hook of game code; an error is logged and the frame goes on.
    // A template, not std::function: it runs for every hook of every component each frame.
    template <class F>
    void Guarded(const Component& component, const char* hook, F&& call) {
        try {
            call();
        } catch (const std::exception& e) {
            host_.ReportHookError(component, hook, e);
        }
    }

    // Hierarchy bookkeeping for Transform and SceneObject.
    void DetachFromParentOrRoots(SceneObject& object);
    void DetachAll(const std::vector<SceneObject*>& doomed,
                   const std::unordered_set<SceneObject*>& doomedSet);
    void AttachToParentOrRoots(SceneObject& object);
    void ParentChanged() { ++parentsVersion_; }
    int RootIndex(const SceneObject& object) const;
    void ActiveChanged(SceneObject& object, bool wasActiveInHierarchy);
    void ComponentAdded(Component& component);
    void EnabledChanged(Component& component);
    // While suspended (a build is running), new objects and components wait for Activate.
    void SuspendHooks(bool suspend) { hooksSuspended_ += suspend ? 1 : -1; }
    bool hooksLive() const { return live_ && hooksSuspended_ == 0; }
    // Frees objects that never ran a hook (a failed build).
    void DiscardUnactivated(SceneObject& object);

private:
    void CollectSubtree(SceneObject& object, std::vector<SceneObject*>& out) const;
    void RemoveObjects(const std::vector<SceneObject*>& doomed,
                       const std::unordered_set<SceneObject*>& doomedSet);
    void RemoveComponents(const std::vector<Ref<Component>>& doomed);
    void ForgetDeadComponents();
    void ActivateObjects(const std::vector<SceneObject*>& objects);
    void ActivateSpawned(SceneObject& root);
    void DeactivateObjects(const std::vector<SceneObject*>& objects);
    // One hook's components in the order they woke. `calls` holds each while it is enabled and
    // started, and null otherwise, so a pass reads nothing of those it skips; `members` holds
    // each until it is removed, and `slots` (by life slot) where it stands in both.
    struct HookList {
        std::vector<Component*> members, calls;
        std::vector<std::uint32_t> slots;
        void Join(Component& component);
        void SetCallable(const Component& component, Component* call);
        void ForgetDead();
    };
    void Register(Component& component);
    void SetCallable(Component& component, bool callable);
    template <void (Component::*Hook)()>
    void RunHookList(const HookList& list, const char* hook);
    void CallEnable(Component& component);
    void CallDisable(Component& component);
    void TrackEnabled(Component& component);
    void UntrackEnabled(Component& component);
    template <class F>
    void ForEachObject(F&& visit) const;

    SceneHost& host_;
    std::string name_;
    int buildIndex_;
    bool live_ = false;
    int hooksSuspended_ = 0;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Transform*> roots_;
    HookList updateList_, fixedList_, lateList_;
    std::vector<Component*> startQueue_;
    // Per component type id: its enabled components, with holes where some left since.
    struct EnabledList {
        std::vector<Component*> members;
        size_t holes = 0;
    };
    std::vector<EnabledList> enabled_;
    std::vector<std::uint32_t> enabledSlots_;  // by life slot: each one's place in its list
    unsigned long long hierarchyVersion_ = 0;
    unsigned long long parentsVersion_ = 0;
    std::vector<SceneObject*> removals_;
    std::vector<Ref<Component>> componentRemovals_;
    template <class T>
    struct TimedRemoval {
        Ref<T> target;
        double dueTime;
    };
    std::vector<TimedRemoval<SceneObject>> timedRemovals_;
    std::vector<TimedRemoval<Component>> timedComponentRemovals_;
    template <class T>
    void DestroyDue(std::vector<TimedRemoval<T>>& removals, double now);
};

template <class T>
std::vector<T*> Scene::EnabledComponents() const {
    std::vector<T*> found;
    for (size_t id = 0; id < enabled_.size(); ++id) {
        const std::vector<Component*>& members = enabled_[id].members;
        for (Component* c : members) {
            if (!c) continue;
            // One member answers for its whole class; untyped ones (id 0) answer each.
            if (id != 0 && !IsA<T>(*c)) break;
            if (id == 0 && !IsA<T>(*c)) continue;
            found.push_back(static_cast<T*>(c));
        }
    }
    return found;
}

template <class F>
void Scene::ForEachObject(F&& visit) const {
    std::function<void(Transform*)> walk = [&](Transform* t) {
        visit(t->gameObject());
        for (Transform* child : t->children()) walk(child);
    };
    for (Transform* root : roots_) walk(root);
}

template <class T>
T* Scene::FindObjectOfType() const {
    T* found = nullptr;
    ForEachObject([&](SceneObject& object) {
        if (!found && object.activeInHierarchy()) found = object.GetComponent<T>();
    });
    return found;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType() const {
    std::vector<T*> found;
    ForEachObject([&](SceneObject& object) {
        if (!object.activeInHierarchy()) return;
        for (T* c : object.GetComponents<T>()) found.push_back(c);
    });
    return found;
}

}  // namespace engine
