#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace engine {

// Scene files and dumps name enumeration values ("fixed", "floating") rather than number
// them. Specialise this next to the enumeration, names in declaration order:
//
//   template <> struct engine::EnumNames<Joystick::Mode> {
//       static constexpr std::array names = {"fixed", "floating"};
//   };
template <class E>
struct EnumNames;

template <class E>
concept NamedEnumeration = requires {
    EnumNames<E>::names.size();
};

// The value's name, as scene files write it; a value outside the enumeration gives its number.
template <NamedEnumeration E>
std::string EnumName(E value) {
    const auto& names = EnumNames<E>::names;
    auto index = static_cast<std::size_t>(value);
    if (index < names.size()) return names[index];
    return std::to_string(static_cast<int>(value));
}

}  // namespace engine
