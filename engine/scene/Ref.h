#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

namespace life_detail {
// One generation per slot, even while its holder lives and odd once it is gone. Plain
// pointers, set up on first use and never torn down: things may outlive static teardown.
struct Table {
    std::uint32_t* generations = nullptr;
    std::uint32_t* freeSlots = nullptr;
    std::uint32_t size = 0, capacity = 0, freeCount = 0;
};
inline Table table;
std::uint32_t AcquireSlot();
void ReleaseSlot(std::uint32_t slot);
}  // namespace life_detail

// What a reference remembers of its target: the target's slot in the table of live things and
// the generation it holds there. It reads alive until the target goes and never again after,
// as a later holder of the slot holds a later generation. Main thread only, as the scene is.
class LifeToken {
public:
    LifeToken() = default;  // of nothing: never alive
    bool alive() const {
        return slot_ != 0 && life_detail::table.generations[slot_] == generation_;
    }
    friend bool operator==(const LifeToken&, const LifeToken&) = default;

private:
    friend class Lifetime;
    LifeToken(std::uint32_t slot, std::uint32_t generation)
        : slot_(slot), generation_(generation) {}
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

// Base of everything a Ref can point at: scene objects and components. Four bytes of its own:
// the slot; a component's header stays small, and nothing is allocated per thing.
class Lifetime {
public:
    Lifetime() : slot_(life_detail::AcquireSlot()) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    virtual ~Lifetime() { life_detail::ReleaseSlot(slot_); }

    LifeToken Token() const { return {slot_, life_detail::table.generations[slot_]}; }
    bool IsAlive() const { return (life_detail::table.generations[slot_] & 1u) == 0; }
    // A small number no other live thing holds: an index into tables kept beside things.
    std::uint32_t lifeSlot() const { return slot_; }

protected:
    void EndLife() { life_detail::table.generations[slot_] |= 1u; }

private:
    std::uint32_t slot_;
};

// Thrown when game code goes through an empty reference; the engine catches it at the
// callback boundary, so the operation stops at that step and the frame goes on.
class MissingReferenceError : public std::runtime_error {
public:
    explicit MissingReferenceError(const std::string& what) : std::runtime_error(what) {}
};

// A reference to a scene object or component that reads empty once its target is removed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target), token_(target ? target->Token() : LifeToken{}) {}
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return token_.alive() ? target_ : nullptr; }
    T* operator->() const { return &Required(); }
    T& operator*() const { return Required(); }
    explicit operator bool() const { return Get() != nullptr; }

    T& Required() const {
        if (T* target = Get()) return *target;
        throw MissingReferenceError("reference is not set or its target was removed");
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* target_ = nullptr;
    LifeToken token_;
};

}  // namespace engine
