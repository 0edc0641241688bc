#pragma once

#include <cstdint>

namespace engine {

// A small number per C++ type, handed out on first use. Components and the services a scene
// hands on are told apart by it, without asking the language's run-time type information.
using TypeId = std::uint32_t;

TypeId NewTypeId();

template <class T>
TypeId TypeIdOf() {
    static const TypeId id = NewTypeId();
    return id;
}

}  // namespace engine
