#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/ComponentPool.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeId.h"

namespace engine {

class SceneObject;
class Transform;
class Scene;
class Engine;
struct Platform;
class Collider;
struct Collision;
class TimedSequence;
struct TypeInfo;
class Registry;  // each component type registers itself with one (engine/reflect)

template <class T>
constexpr std::uint8_t HookMaskOf();

// Bit per overridable hook; the scene keeps a list per hook, and physics makes a collision stay
// only for an object with a component that takes it, so a type pays only for what it overrides.
enum Hook : unsigned {
    kHookUpdate = 1u << 0,
    kHookFixedUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    kHookCollisionStay = 1u << 3,
};

class Component : public Lifetime {
public:
    Component() = default;
    ~Component() override = default;

    static void* operator new(std::size_t size) { return AllocateComponent(size); }
    static void operator delete(void* block, std::size_t size) { FreeComponent(block, size); }

    SceneObject& gameObject() const { return *object_; }
    Transform& transform() const;
    Scene& scene() const;
    // Game code reaches the whole engine; the engine's own layers only the platform.
    Engine& engine() const;
    Platform& platform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Lifecycle hooks, called by the scene.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    // Physics and pointer hooks.
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}

    // Runs the sequence on this component's object until its first wait; it ends with the object.
    void StartSequence(TimedSequence&& sequence);
    // Calls a registered method of this component by name after `delay` seconds of game time.
    void Invoke(const std::string& method, float delay);

    template <class T>
    T* GetComponent() const;

    // Developer console line.
    void Log(const std::string& line) const;

    // Makes a component of type T that knows which hooks it overrides.
    template <class T>
    static std::unique_ptr<T> Create() {
        auto component = std::make_unique<T>();
        component->hooks_ = HookMaskOf<T>();
        component->typeId_ = ShortTypeId(TypeIdOf<T>());
        return component;
    }

    // Its registered description, or null for a type no registry knows (asked of the scene's
    // host, so a component carries no pointer for it).
    const TypeInfo* typeInfo() const;
    TypeId typeId() const { return typeId_; }
    unsigned hooks() const { return hooks_; }

private:
    friend class Scene;
    friend class SceneObject;
    static std::uint16_t ShortTypeId(TypeId id);

    // Packed beside the vtable pointer and the life slot, so the header is 24 bytes and a small
    // component fits a 32-byte block. (The scene keeps what it needs per component, such as its
    // places in the hook lists, in tables by life slot.)
    bool enabled_ : 1 = true;
    bool awoken_ : 1 = false;
    bool enableCalled_ : 1 = false;
    bool started_ : 1 = false;
    bool removalRequested_ : 1 = false;
    std::uint8_t hooks_ = 0;
    std::uint16_t typeId_ = 0;
    SceneObject* object_ = nullptr;
};

// Whether `component` is a T (or derives from it). Learnt once per component class from the
// language's type information, then read from a table by the class's type id, so the lookups
// that run every frame make no type search.
template <class T>
bool IsA(const Component& component) {
    if constexpr (std::is_same_v<T, Component>) {
        return true;
    } else {
        TypeId id = component.typeId();
        if (id == 0) return dynamic_cast<const T*>(&component) != nullptr;  // made without Create
        static std::vector<signed char> known;  // per type id: 0 not asked yet, 1 yes, -1 no
        if (id >= known.size()) known.resize(id + 1, 0);
        signed char& answer = known[id];
        if (answer == 0) answer = dynamic_cast<const T*>(&component) ? 1 : -1;
        return answer > 0;
    }
}

// Which hooks a type overrides: an inherited hook keeps the base's member-pointer type.
template <class T>
constexpr std::uint8_t HookMaskOf() {
    std::uint8_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
        mask |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
        mask |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionStay),
                                  void (Component::*)(const Collision&)>)
        mask |= kHookCollisionStay;
    return mask;
}

}  // namespace engine
