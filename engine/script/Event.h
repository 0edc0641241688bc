#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/Ref.h"

namespace engine {

// Identity of a listener, so the same (owner, method) pair can be removed again.
struct ListenerKey {
    const void* owner = nullptr;
    std::array<unsigned char, 16> method{};
    bool operator==(const ListenerKey&) const = default;

    template <class T, class M>
    static ListenerKey Of(const T* owner, M method) {
        static_assert(sizeof(M) <= 16, "member pointer too large for a listener key");
        ListenerKey key;
        key.owner = owner;
        std::memcpy(key.method.data(), &method, sizeof(M));
        return key;
    }
};

// Listeners run synchronously in the order added; duplicates are kept; a raise works on the
// list as it was when the raise began; a listener whose owner is gone is skipped and dropped.
template <class... Args>
class Event {
public:
    using Function = std::function<void(Args...)>;

    template <class T>
    void Add(T* owner, void (T::*method)(Args...)) {
        Add(
            *owner, [owner, method](Args... args) { (owner->*method)(args...); },
            ListenerKey::Of(owner, method));
    }
    void Add(const Lifetime& owner, Function function, ListenerKey key = {}) {
        listeners_.push_back({owner.Token(), key, std::make_shared<Function>(std::move(function))});
    }
    // For engine code and tests: a listener that lives as long as the event.
    void AddUnowned(Function function) {
        listeners_.push_back({std::nullopt, {}, std::make_shared<Function>(std::move(function))});
    }

    // Removes the most recently added matching listener, as one subscription is undone.
    template <class T>
    void Remove(T* owner, void (T::*method)(Args...)) {
        ListenerKey key = ListenerKey::Of(owner, method);
        for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it)
            if (it->key == key) {
                listeners_.erase(std::next(it).base());
                return;
            }
    }

    void Raise(Args... args) {
        std::vector<Listener> snapshot = listeners_;
        bool sawDead = false;
        for (const Listener& listener : snapshot) {
            if (listener.owner && !listener.owner->alive()) {
                sawDead = true;
                continue;
            }
            (*listener.function)(args...);
        }
        if (sawDead) DropDead();
    }

    // Live listeners.
    size_t Count() const {
        return static_cast<size_t>(std::count_if(listeners_.begin(), listeners_.end(),
                                                 [](const Listener& l) { return IsLive(l); }));
    }
    void Clear() { listeners_.clear(); }

private:
    struct Listener {
        std::optional<LifeToken> owner;  // none for an unowned listener
        ListenerKey key;
        std::shared_ptr<Function> function;
    };
    static bool IsLive(const Listener& l) { return !l.owner || l.owner->alive(); }
    void DropDead() {
        std::erase_if(listeners_, [](const Listener& l) { return !IsLive(l); });
    }

    std::vector<Listener> listeners_;
};

// Every class-wide event, so a scene load can clear them all.
class ClassWideEvents {
public:
    static void ResetAll();

private:
    template <class... Args>
    friend class ClassWideEvent;
    static std::vector<std::function<void()>*>& Resetters();
};

// An event shared by every instance of a class (a static member). Its listeners belong to
// one scene: a scene load clears them, so nothing from an earlier scene is ever called.
template <class... Args>
class ClassWideEvent : public Event<Args...> {
public:
    ClassWideEvent() { ClassWideEvents::Resetters().push_back(&reset_); }
    ~ClassWideEvent() { std::erase(ClassWideEvents::Resetters(), &reset_); }
    ClassWideEvent(const ClassWideEvent&) = delete;
    ClassWideEvent& operator=(const ClassWideEvent&) = delete;

private:
    std::function<void()> reset_ = [this] { this->Clear(); };
};

}  // namespace engine
