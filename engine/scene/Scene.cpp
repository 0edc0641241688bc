/*
 * Owns a scene's objects and takes their components through creation, enabling, start, per-frame
 * calls and removal. ActivateObjects wakes components and enters them in the hook lists, RunStarts
 * makes them callable, and the update passes call whatever is callable at that moment. Destroy
 * only queues; ProcessRemovals later runs the closing hooks on everything doomed while it is still
 * whole, and frees it last. The flags on each component record how far it has come, so hooks may
 * call back into the scene without a step running twice.
 */
#include "engine/scene/Scene.h"

#include <fmt/format.h>

#include <algorithm>
#include <unordered_set>

#include "engine/platform/Platform.h"

namespace engine {

Scene::Scene(SceneHost& host, std::string name, int buildIndex)
    : host_(host), name_(std::move(name)), buildIndex_(buildIndex) {}

// Calls no OnDisable or OnDestroy; Unload has to run first for those.
Scene::~Scene() = default;

// Runs no hooks. The parent is set before attaching because it decides which list the object
// joins; a null parent makes it a root.
SceneObject& Scene::CreateObject(const std::string& name, Transform* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, name));
    SceneObject& object = *objects_.back();
    object.transform_.parent_ = parent;
    AttachToParentOrRoots(object);
    return object;
}

// A delayed request leaves removalRequested_ unset, so an immediate one can still overtake it; the
// Ref then reads empty and DestroyDue drops the entry. At time 10 a delay of 2.5 falls due at
// 12.5, while zero or less queues the object for the next ProcessRemovals.
void Scene::Destroy(SceneObject& object, float delay) {
    if (delay > 0) {
        timedRemovals_.push_back({Ref<SceneObject>(object), platform().time.time + delay});
        return;
    }
    if (object.removalRequested_) return;
    // Keeps the object from being queued twice, and makes RunStarts pass over its components.
    object.removalRequested_ = true;
    removals_.push_back(&object);
}

void Scene::Destroy(Component& component, float delay) {
    if (delay > 0) {
        timedComponentRemovals_.push_back(
            {Ref<Component>(component), platform().time.time + delay});
        return;
    }
    if (component.removalRequested_) return;
    component.removalRequested_ = true;
    // Held as a Ref, since the component may go together with its object before its own turn
    // comes.
    componentRemovals_.push_back(Ref<Component>(component));
}

// If the new object is active in a live scene, its Awake and OnEnable have run by the time this
// returns; Start waits for RunStarts.
SceneObject& Scene::Instantiate(const TemplateRef& source, Transform* parent) {
    if (!source) throw MissingReferenceError("template is not set");
    SceneObject& root = host_.BuildTemplate(*this, *source, parent);
    ActivateSpawned(root);
    return root;
}

SceneObject& Scene::Instantiate(const TemplateRef& source, const Vector3& position,
                                const Quaternion& rotation, Transform* parent) {
    if (!source) throw MissingReferenceError("template is not set");
    // Placed before its hooks run, so creation sees its final pose.
    SceneObject& root = host_.BuildTemplate(*this, *source, parent);
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    ActivateSpawned(root);
    return root;
}

SceneObject& Scene::Instantiate(const TemplateRef& source, const Vector3& position,
                                Transform* parent) {
    if (!source) throw MissingReferenceError("template is not set");
    SceneObject& root = host_.BuildTemplate(*this, *source, parent);
    root.transform().SetPosition(position);
    ActivateSpawned(root);
    return root;
}

// Nothing is lost by returning early: Activate walks the whole hierarchy later, and an object
// under an inactive parent is woken through ActiveChanged.
void Scene::ActivateSpawned(SceneObject& root) {
    if (!hooksLive() || !root.activeInHierarchy()) return;
    std::vector<SceneObject*> objects;
    CollectSubtree(root, objects);
    ActivateObjects(objects);
}

SceneObject& Scene::InstantiateByName(const std::string& templateName, const Vector3& position,
                                      const Quaternion& rotation, Transform* parent) {
    return Instantiate(host_.FindTemplate(templateName), position, rotation, parent);
}

// A slash anywhere makes the argument a path from a root, so "Car/Wheel" and "/Car/Wheel" mean the
// same. Without one, the first active object of that name is taken, at whatever depth. An inactive
// match reads as not found.
SceneObject* Scene::Find(const std::string& nameOrPath) const {
    if (nameOrPath.find('/') != std::string::npos) {
        SceneObject* object = FindPath(nameOrPath[0] == '/' ? nameOrPath : "/" + nameOrPath);
        return object && object->activeInHierarchy() ? object : nullptr;
    }
    SceneObject* found = nullptr;
    ForEachObject([&](SceneObject& object) {
        if (!found && object.name == nameOrPath && object.activeInHierarchy()) found = &object;
    });
    return found;
}

// Does not check whether the object it returns is active; Find adds that check. A bare "/" gives
// null.
SceneObject* Scene::FindPath(const std::string& path) const {
    if (path.size() < 2 || path[0] != '/') return nullptr;
    // For "/Car/Body/Wheel" the slash is at 4, the root name is "Car" and "Body/Wheel" is looked
    // up beneath it. The first root of that name decides: a second "Car" is not tried when the
    // rest of the path is missing under the first.
    size_t slash = path.find('/', 1);
    std::string rootName =
        path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
    for (Transform* root : roots_) {
        if (root->gameObject().name != rootName) continue;
        if (slash == std::string::npos) return &root->gameObject();
        Transform* found = root->Find(path.substr(slash + 1));
        return found ? &found->gameObject() : nullptr;
    }
    return nullptr;
}

SceneObject* Scene::FindWithTag(const std::string& tag) const {
    SceneObject* found = nullptr;
    ForEachObject([&](SceneObject& object) {
        if (!found && object.tag == tag && object.activeInHierarchy()) found = &object;
    });
    return found;
}

std::vector<SceneObject*> Scene::FindAllWithTag(const std::string& tag) const {
    std::vector<SceneObject*> found;
    ForEachObject([&](SceneObject& object) {
        if (object.tag == tag && object.activeInHierarchy()) found.push_back(&object);
    });
    return found;
}

// Must run while parent_ still names the old parent, as that picks the list to leave; parent_
// itself is not changed.
void Scene::DetachFromParentOrRoots(SceneObject& object) {
    Transform& t = object.transform_;
    auto& list = t.parent_ ? t.parent_->children_ : roots_;
    std::erase(list, &t);
}

void Scene::DetachAll(const std::vector<SceneObject*>& doomed,
                      const std::unordered_set<SceneObject*>& doomedSet) {
    ++hierarchyVersion_;
    // One pass over each list that loses members, not one per member: a whole scene leaving
    // would otherwise cost the square of its root count.
    std::unordered_set<std::vector<Transform*>*> lists;
    // Only the top of each doomed subtree has to leave a list. If root A goes with its child B,
    // just roots_ is edited; B stays in A's children, and the two are freed together.
    for (SceneObject* o : doomed) {
        Transform* parent = o->transform_.parent_;
        if (!parent)
            lists.insert(&roots_);
        else if (!doomedSet.contains(&parent->gameObject()))
            lists.insert(&parent->children_);
    }
    for (std::vector<Transform*>* list : lists)
        std::erase_if(*list, [&](Transform* t) { return doomedSet.contains(&t->gameObject()); });
}

// Appends, so the object becomes the last of its siblings.
void Scene::AttachToParentOrRoots(SceneObject& object) {
    ++hierarchyVersion_;
    Transform& t = object.transform_;
    (t.parent_ ? t.parent_->children_ : roots_).push_back(&t);
}

int Scene::RootIndex(const SceneObject& object) const {
    auto it = std::find(roots_.begin(), roots_.end(), &object.transform_);
    return it == roots_.end() ? -1 : static_cast<int>(it - roots_.begin());
}

// Adds the given object without checking it, since ActiveChanged passes one that may just have
// been switched off. Parents come before their children, which is also the order their hooks run
// in.
void Scene::CollectSubtree(SceneObject& object, std::vector<SceneObject*>& out) const {
    // Only the part that is active: an inactive child keeps its subtree dormant.
    out.push_back(&object);
    for (Transform* child : object.transform_.children())
        if (child->gameObject().activeSelf()) CollectSubtree(child->gameObject(), out);
}

// members and calls run in parallel, and slots maps a life slot to the position in both: with
// three members present, a component of life slot 7 gets slots[7] = 3. Its call entry starts null,
// so joining alone does not make the hook run.
void Scene::HookList::Join(Component& c) {
    if (slots.size() <= c.lifeSlot()) slots.resize(c.lifeSlot() + 1);
    slots[c.lifeSlot()] = static_cast<std::uint32_t>(members.size());
    members.push_back(&c);
    calls.push_back(nullptr);
}

// The component must have joined this list already, otherwise the slot read here is not its own.
void Scene::HookList::SetCallable(const Component& c, Component* call) {
    calls[slots[c.lifeSlot()]] = call;
}

// Closes the gaps in place and keeps the order: of A, dead, C, the last moves from position 2 to 1
// and its slot is rewritten. It reads the dead components, so it must run before they are freed.
// It also shortens the lists, so it must not run during a RunHookList pass, which fixes its count
// at the start.
void Scene::HookList::ForgetDead() {
    size_t kept = 0;
    for (size_t i = 0; i < members.size(); ++i) {
        if (!members[i]->IsAlive()) continue;
        members[kept] = members[i];
        calls[kept] = calls[i];
        slots[members[kept]->lifeSlot()] = static_cast<std::uint32_t>(kept);
        ++kept;
    }
    members.resize(kept);
    calls.resize(kept);
}

// Runs once per component, guarded by awoken_ in ActivateObjects; a second Join would leave an
// entry that SetCallable no longer reaches.
void Scene::Register(Component& c) {
    if (c.hooks_ & kHookUpdate) updateList_.Join(c);
    if (c.hooks_ & kHookFixedUpdate) fixedList_.Join(c);
    if (c.hooks_ & kHookLateUpdate) lateList_.Join(c);
}

// Whether its per-frame hooks run: from its first frame on, while it is enabled.
void Scene::SetCallable(Component& c, bool callable) {
    Component* call = callable ? &c : nullptr;
    if (c.hooks_ & kHookUpdate) updateList_.SetCallable(c, call);
    if (c.hooks_ & kHookFixedUpdate) fixedList_.SetCallable(c, call);
    if (c.hooks_ & kHookLateUpdate) lateList_.SetCallable(c, call);
}

// All bookkeeping is done before OnEnable, so a hook that disables its own component finds a state
// CallDisable can undo.
void Scene::CallEnable(Component& c) {
    c.enableCalled_ = true;
    // A component that has started before resumes its per-frame hooks at once; a new one waits for
    // RunStarts.
    if (c.started_) SetCallable(c, true);
    TrackEnabled(c);
    Guarded(c, "OnEnable", [&] { c.OnEnable(); });
    // The component may be queued though OnEnable switched it off, or twice if it was toggled
    // before its start. RunStarts sorts out both by checking enableCalled_ and started_.
    if (!c.started_) startQueue_.push_back(&c);
}

// enableCalled_ is cleared first, so disabling the component again from within OnDisable does not
// call the hook a second time. The call entries are set to null rather than removed, which keeps
// the positions of a running pass valid.
void Scene::CallDisable(Component& c) {
    c.enableCalled_ = false;
    SetCallable(c, false);
    UntrackEnabled(c);
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

// There is one list per type id. A component is in only one of them, so a single table by life
// slot can hold its position.
void Scene::TrackEnabled(Component& c) {
    if (enabled_.size() <= c.typeId_) enabled_.resize(c.typeId_ + 1);
    std::vector<Component*>& members = enabled_[c.typeId_].members;
    if (enabledSlots_.size() <= c.lifeSlot()) enabledSlots_.resize(c.lifeSlot() + 1);
    enabledSlots_[c.lifeSlot()] = static_cast<std::uint32_t>(members.size());
    members.push_back(&c);
}

// Leaves a null in the list, so whoever walks the members has to skip nulls.
void Scene::UntrackEnabled(Component& c) {
    EnabledList& list = enabled_[c.typeId_];
    list.members[enabledSlots_[c.lifeSlot()]] = nullptr;
    // Holes are closed once they are half the list: leaving stays cheap, and order is kept.
    if (++list.holes * 2 < list.members.size()) return;
    // With five members, the first two departures only leave holes (2 and 4 are below 5); the
    // third makes 6 and closes them. Those left have moved, so their slots are written anew.
    std::erase(list.members, nullptr);
    list.holes = 0;
    for (size_t i = 0; i < list.members.size(); ++i)
        enabledSlots_[list.members[i]->lifeSlot()] = static_cast<std::uint32_t>(i);
}

// Orders objects as the hierarchy reads from top to bottom. The third child of the first root has
// the route {0, 2}, which comes before the second root's {1}; a parent's {0} comes before both,
// being a prefix of its child's route. An object does not come before itself.
bool Scene::ComesBefore(const SceneObject& a, const SceneObject& b) const {
    // Each object's position as the sibling indices from its root down.
    auto route = [this](const SceneObject& object) {
        std::vector<int> indices;
        for (const Transform* t = &object.transform(); t; t = t->parent()) {
            const std::vector<Transform*>& siblings =
                t->parent() ? t->parent()->children() : roots_;
            indices.push_back(static_cast<int>(std::find(siblings.begin(), siblings.end(), t) -
                                               siblings.begin()));
        }
        // The walk went from the object up, but the comparison must start at the root.
        std::reverse(indices.begin(), indices.end());
        return indices;
    };
    return route(a) < route(b);
}

// With two passes, an OnEnable can count on the Awake of the other active objects in the batch
// having run.
void Scene::ActivateObjects(const std::vector<SceneObject*>& objects) {
    // Creation step for all, then the enable step for all.
    for (SceneObject* object : objects) {
        // An earlier creation step may have switched this one off: it wakes when next shown.
        if (!object->activeInHierarchy()) continue;
        // Goes by index and reads the size each time, because an Awake may add components to this
        // same object and move the vector's storage.
        for (size_t i = 0; i < object->components_.size(); ++i) {
            Component& c = *object->components_[i];
            if (c.awoken_) continue;
            // Set before the hook, so a nested ActivateObjects, as from a component added in
            // Awake, does not wake this one again.
            c.awoken_ = true;
            // Disabled components join too. The per-frame order is therefore the order of waking,
            // and later toggling does not change it.
            Register(c);
            Guarded(c, "Awake", [&] { c.Awake(); });
        }
    }
    for (SceneObject* object : objects) {
        if (!object->activeInHierarchy()) continue;
        for (size_t i = 0; i < object->components_.size(); ++i) {
            Component& c = *object->components_[i];
            // enableCalled_ may already be set here, when a hook of the first pass caused the
            // component to be enabled.
            if (c.awoken_ && c.enabled_ && !c.enableCalled_) CallEnable(c);
        }
    }
}

// Leaves enabled_ alone, so when the objects are shown again only components that are still
// enabled return, without a second Awake or Start.
void Scene::DeactivateObjects(const std::vector<SceneObject*>& objects) {
    for (SceneObject* object : objects) {
        for (size_t i = 0; i < object->components_.size(); ++i) {
            Component& c = *object->components_[i];
            if (c.enableCalled_) CallDisable(c);
        }
    }
}

// Roots that are switched off stay dormant with all beneath them until ActiveChanged reports them
// active.
void Scene::Activate() {
    live_ = true;
    std::vector<SceneObject*> objects;
    for (Transform* root : std::vector<Transform*>(roots_))
        if (root->gameObject().activeSelf()) CollectSubtree(root->gameObject(), objects);
    ActivateObjects(objects);
}

// Switching an object under an inactive ancestor changes nothing in the hierarchy and ends here.
// Children switched off themselves are left out in both directions, as they were dormant before
// and remain so.
void Scene::ActiveChanged(SceneObject& object, bool wasActiveInHierarchy) {
    if (!hooksLive()) return;
    bool isActive = object.activeInHierarchy();
    if (isActive == wasActiveInHierarchy) return;
    std::vector<SceneObject*> objects;
    CollectSubtree(object, objects);
    if (isActive)
        ActivateObjects(objects);
    else
        DeactivateObjects(objects);
}

// Passes the whole object on; components already awake and enabled are skipped there. On an
// inactive object the new component gets its Awake when the object is first shown.
void Scene::ComponentAdded(Component& c) {
    if (!hooksLive() || !c.gameObject().activeInHierarchy()) return;
    ActivateObjects({&c.gameObject()});
}

// Before Awake only the flag counts, and ActivateObjects reads it later. Comparing it with
// enableCalled_ keeps OnEnable and OnDisable strictly in turn.
void Scene::EnabledChanged(Component& c) {
    if (!hooksLive() || !c.awoken_) return;
    if (c.enabled_ && !c.enableCalled_ && c.gameObject().activeInHierarchy())
        CallEnable(c);
    else if (!c.enabled_ && c.enableCalled_)
        CallDisable(c);
}

// The queue is taken out first, so components enabled by a Start wait for the next call. One that
// was disabled in the meantime is dropped, and enabling it again puts it back in the queue.
void Scene::RunStarts() {
    std::vector<Component*> queue = std::exchange(startQueue_, {});
    for (Component* c : queue) {
        if (c->started_ || !c->enableCalled_ || c->removalRequested_ ||
            c->object_->removalRequested_)
            continue;
        // Both steps come before Start, so that a Start which disables its own component has the
        // last word and its per-frame hooks stay off.
        c->started_ = true;
        SetCallable(*c, true);
        Guarded(*c, "Start", [c] { c->Start(); });
    }
}

template <void (Component::*Hook)()>
void Scene::RunHookList(const HookList& list, const char* hook) {
    // Components added during the pass join in the next frame.
    size_t count = list.calls.size();
    // Each entry is read only when its turn comes, so a component disabled earlier in the pass is
    // skipped. An index survives the list growing; an iterator would not.
    for (size_t i = 0; i < count; ++i)
        if (Component* c = list.calls[i]) Guarded(*c, hook, [c] { (c->*Hook)(); });
}

void Scene::RunFixedUpdates() {
    RunHookList<&Component::FixedUpdate>(fixedList_, "FixedUpdate");
}
void Scene::RunUpdates() {
    RunHookList<&Component::Update>(updateList_, "Update");
}
void Scene::RunLateUpdates() {
    RunHookList<&Component::LateUpdate>(lateList_, "LateUpdate");
}

// Drops entries whose target is already gone, passes due ones to Destroy and keeps the rest.
template <class T>
void Scene::DestroyDue(std::vector<TimedRemoval<T>>& removals, double now) {
    std::erase_if(removals, [&](TimedRemoval<T>& removal) {
        if (!removal.target) return true;
        if (removal.dueTime > now) return false;
        Destroy(*removal.target);
        return true;
    });
}

void Scene::ProcessRemovals() {
    // The small margin stops rounding from holding a removal back a frame: one due at 12.5 still
    // goes when the clock reads 12.4999999999.
    double now = platform().time.time + 1e-9;
    DestroyDue(timedRemovals_, now);
    DestroyDue(timedComponentRemovals_, now);
    // Hooks of removed objects and components may remove further ones; those go in the same
    // pass.
    while (!removals_.empty() || !componentRemovals_.empty()) {
        // Swapping in an empty list lets hooks queue more while this batch is worked through; the
        // loop then picks those up.
        RemoveComponents(std::exchange(componentRemovals_, {}));
        if (removals_.empty()) continue;
        std::vector<SceneObject*> batch = std::exchange(removals_, {});
        std::vector<SceneObject*> doomed;
        std::unordered_set<SceneObject*> seen;
        for (SceneObject* object : batch) {
            // Unlike CollectSubtree this takes inactive children as well, since they are freed
            // with their parent. If a child and its parent were both queued, seen keeps the child
            // from being listed twice.
            std::function<void(SceneObject&)> collect = [&](SceneObject& o) {
                if (!seen.insert(&o).second) return;
                doomed.push_back(&o);
                for (Transform* child : o.transform_.children()) collect(child->gameObject());
            };
            collect(*object);
        }
        RemoveObjects(doomed, seen);
    }
}

// Works in stages over the whole set, so each hook still finds the other doomed objects in place.
// Memory goes last, as the steps before it read the objects.
void Scene::RemoveObjects(const std::vector<SceneObject*>& doomed,
                          const std::unordered_set<SceneObject*>& doomedSet) {
    // Marks children as well, so a Destroy on one of them from a hook below is ignored.
    for (SceneObject* o : doomed) o->removalRequested_ = true;
    // CallDisable also takes the components out of the enabled lists, which ForgetDeadComponents
    // does not touch.
    for (SceneObject* o : doomed)
        for (size_t i = 0; i < o->components_.size(); ++i)
            if (o->components_[i]->enableCalled_) CallDisable(*o->components_[i]);
    for (SceneObject* o : doomed)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            // A component that never woke gets no OnDestroy either.
            Component& c = *o->components_[i];
            if (c.awoken_) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
        }
    // From here on each Ref to these objects and components reads empty, though their memory is
    // still there.
    for (SceneObject* o : doomed) {
        for (auto& c : o->components_) c->EndLife();
        o->EndLife();
    }
    ForgetDeadComponents();
    // Unload can doom objects that were still queued; their raw pointers must leave the queue
    // before the objects are freed.
    std::erase_if(removals_, [](SceneObject* o) { return !o->IsAlive(); });
    DetachAll(doomed, doomedSet);
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return !o->IsAlive(); });
}

void Scene::RemoveComponents(const std::vector<Ref<Component>>& doomed) {
    // Those already gone with their objects are skipped.
    std::vector<Component*> live;
    for (const Ref<Component>& ref : doomed)
        if (Component* c = ref.Get()) live.push_back(c);
    for (Component* c : live)
        if (c->enableCalled_) CallDisable(*c);
    for (Component* c : live)
        if (c->awoken_) Guarded(*c, "OnDestroy", [c] { c->OnDestroy(); });
    for (Component* c : live) c->EndLife();
    ForgetDeadComponents();
    // Erasing the owner frees the component, so each may be listed only once; removalRequested_
    // sees to that when it is queued.
    for (Component* c : live)
        std::erase_if(c->object_->components_,
                      [c](const std::unique_ptr<Component>& owned) { return owned.get() == c; });
}

void Scene::ForgetDeadComponents() {
    auto dead = [](Component* c) { return !c->IsAlive(); };
    updateList_.ForgetDead();
    fixedList_.ForgetDead();
    lateList_.ForgetDead();
    std::erase_if(startQueue_, dead);
}

// Runs no hooks and does not clear the hook lists, so it is only for a subtree whose components
// have not been woken. For a woken one, those lists would keep pointers to freed components.
void Scene::DiscardUnactivated(SceneObject& object) {
    std::vector<SceneObject*> doomed;
    std::function<void(SceneObject&)> collect = [&](SceneObject& o) {
        doomed.push_back(&o);
        for (Transform* child : o.transform_.children()) collect(child->gameObject());
    };
    collect(object);
    for (SceneObject* o : doomed) {
        for (auto& c : o->components_) c->EndLife();
        o->EndLife();
    }
    // Must come before the erase, as the transform belongs to the object. Only the top leaves a
    // list; its descendants go with it.
    DetachFromParentOrRoots(object);
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return !o->IsAlive(); });
}

void Scene::Unload() {
    std::vector<SceneObject*> doomed;
    std::unordered_set<SceneObject*> seen;
    ForEachObject([&](SceneObject& o) {
        doomed.push_back(&o);
        seen.insert(&o);
    });
    RemoveObjects(doomed, seen);
    // Requests still waiting, whether made earlier or by the hooks just run, are dropped with the
    // scene.
    removals_.clear();
    componentRemovals_.clear();
    timedRemovals_.clear();
    timedComponentRemovals_.clear();
    live_ = false;
}

}  // namespace engine
