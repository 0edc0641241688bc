#pragma once

#include <array>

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
concept NamedEnumeration = requires { EnumNames<E>::names.size(); };

}  // namespace engine
