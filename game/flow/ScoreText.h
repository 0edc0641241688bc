#pragma once

#include <string>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace game {

// The score's texts, shared by the score, the HUD's copy of it and the runner's finish.

// "+" and the amount in the general number format: a score of 120 shows as +120.
std::string PlusText(float amount);

// A copy of `floatingText` at `p`, unturned, under `owner`'s object, saying PlusText(amount).
void FloatPlusText(const engine::Component& owner, const engine::TemplateRef& floatingText,
                   const engine::Vector3& p, float amount);

// The same copy saying "     Awesome!" in red.
void FloatBonusText(const engine::Component& owner, const engine::TemplateRef& floatingText,
                    const engine::Vector3& p);

}  // namespace game
