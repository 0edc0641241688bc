#pragma once

#include <stdexcept>
#include <vector>

#include "engine/scene/TypeId.h"

namespace engine {

// The runners and servers of the layers above the scene (tweens, physics, ...), handed on to
// the code that uses them without the scene knowing their types. The engine provides them.
class Services {
public:
    template <class T>
    void Provide(T& service) {
        TypeId id = TypeIdOf<T>();
        if (slots_.size() <= id) slots_.resize(id + 1, nullptr);
        slots_[id] = &service;
    }

    template <class T>
    T& Get() const {
        TypeId id = TypeIdOf<T>();
        if (id >= slots_.size() || !slots_[id])
            throw std::logic_error("a service was used that nobody provides");
        return *static_cast<T*>(slots_[id]);
    }

private:
    std::vector<void*> slots_;
};

}  // namespace engine
