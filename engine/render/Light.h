#pragma once

#include <array>

#include "engine/math/Vector.h"
#include "engine/reflect/EnumNames.h"
#include "engine/scene/Component.h"

namespace engine {

enum class LightType { Point, Spot };

template <>
struct EnumNames<LightType> {
    static constexpr std::array names = {"point", "spot"};
};

// A lamp that lights the meshes around it, on top of the scene's sun: `color` times
// `intensity`, fading to nothing at `range` units. A spot light shines along the object's
// forward (+z) axis in a cone `spotAngle` degrees across. Disabled, it gives no light.
class Light : public Component {
public:
    static void Register(Registry& registry);

    // Not "type": that key names the component in scene files.
    LightType lightType = LightType::Point;
    Color color;
    float intensity = 1;
    float range = 10;
    float spotAngle = 30;
};

}  // namespace engine
