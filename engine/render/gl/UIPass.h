#pragma once

#include "engine/platform/Screen.h"

namespace engine {

class Scene;
class FlatBatch;
class FontAtlas;

// Every canvas in hierarchy order over what is already drawn: images (sprite shape, colour,
// alpha through the CanvasGroups, horizontal fill), text and rich text with inline sprite
// icons, joysticks. A button's image shows it held (darker), hovered (lighter) or not
// pressable (faded), as the pointer routing left it.
void DrawCanvases(const Scene& scene, const Screen& screen, FlatBatch& flat, const FontAtlas& font);

}  // namespace engine
