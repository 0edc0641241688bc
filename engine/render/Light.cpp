/*
 * Exposes the lamp's kind, colour, strength, reach and cone to the registry under the keys that
 * scene files use.
 */
#include "engine/render/Light.h"

#include "engine/reflect/Registry.h"

namespace engine {

void Light::Register(Registry& registry) {
    registry.Register<Light>("Light")
        .Field("lightType", &Light::lightType)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle);
}

}  // namespace engine
