#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace game {

// The store keeps 32-bit counts, and a long career or a hand-edited store can bring one to a
// limit. `count` + `change` stays at the limit instead of wrapping round; when it does, a
// transcript line says which count (`what`) held.
int AddToCount(const engine::Component& by, const std::string& what, int count, long long change);

}  // namespace game
