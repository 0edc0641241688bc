#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace game {

// Puts a copy of `broken` where `whole`'s object stands (no parent) and removes that object.
// Without a broken version it stops before the removal, so the whole thing stays.
void SwapForBrokenVersion(engine::Component& whole, const engine::TemplateRef& broken);

}  // namespace game
