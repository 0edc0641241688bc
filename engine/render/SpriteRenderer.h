#pragma once

#include <string>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

// A sprite on a 1 by 1 quad in the object's x-y plane (see SpriteLook for how a sprite name
// is drawn), tinted by `color`.
class SpriteRenderer : public Component {
public:
    static void Register(Registry& registry);

    std::string sprite;
    Color color;
};

}  // namespace engine
