#pragma once

#include <cstddef>
#include <string>

#include "engine/reflect/EnumNames.h"

namespace game {

// The enumerator's name, as scene files write it; a value outside the enumeration gives its
// number.
template <engine::NamedEnumeration E>
std::string EnumName(E value) {
    const auto& names = engine::EnumNames<E>::names;
    auto index = static_cast<std::size_t>(value);
    if (index < names.size()) return names[index];
    return std::to_string(static_cast<int>(value));
}

}  // namespace game
