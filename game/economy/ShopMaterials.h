#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "engine/platform/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace game {

// What the two shops share.

// The materials of an object's renderer: one renderer, one material.
std::vector<engine::Ref<engine::MeshRenderer>> MaterialsOf(const engine::SceneObject& object);
// Fully saturated, never darker than half brightness.
engine::Color RandomShopColor(engine::Random& random);
// The two prices on their buttons.
void ShowPrices(engine::RichTextLabel& skinButtonText, int skinPrice,
                engine::RichTextLabel& colorButtonText, int colorPrice);
// The shop's note (the scene may give none) says why a purchase was refused, and is cleared by
// one that went through.
void ShowShopNote(const engine::Ref<engine::TextLabel>& note, bool refused);

}  // namespace game
