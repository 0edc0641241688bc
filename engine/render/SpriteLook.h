#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

enum class SpriteShape { Rectangle, RoundedRectangle, Circle, Star, Diamond };

// How a sprite is drawn. The game ships no images, so a sprite is a shape in a colour of its
// own, taken from its name: the same name always looks the same, different names differ.
struct SpriteLook {
    Color color;
    SpriteShape shape = SpriteShape::Rectangle;
};

// No name: a plain white rectangle (the tint alone shows). Otherwise the hue comes from the
// FNV-1a hash of the name (hash mod 360 degrees) at saturation 0.5 and value 0.8, and the
// shape is a circle when the name's first word (up to "-", "_" or a space) is "coin",
// "circle", "ball", "dot" or "knob" ("coin", "ball-red"), a rounded rectangle otherwise
// ("panel-coin"). A name whose last word is "white" ("ball-white") is white, so its tint
// alone shows.
SpriteLook LookOfSprite(const std::string& name);

// The icon of an inline <sprite=N> in rich text: a circle in the colour of "sprite-N".
SpriteLook LookOfInlineSprite(int index);

// One shape of an icon, placed in the icon's unit square ({0, 0} bottom left, {1, 1} top right).
struct SpriteLayer {
    SpriteShape shape;
    Color color;
    Vector2 min, max;
};

// The icons drawn in code, in their own colours, so a player can tell what a counter counts:
// "icon-coin", "icon-banknote", "icon-plank", "icon-jewel", "icon-flag" (a finish flag),
// "icon-pause", "icon-heart", "star", and the trophies "trophy-amber" (won) and "trophy-lost-grey".
// Their layers bottom first; empty for any other name, which keeps LookOfSprite's single shape.
const std::vector<SpriteLayer>& IconLayers(const std::string& name);

}  // namespace engine
