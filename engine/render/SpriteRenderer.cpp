/*
 * Enters the sprite component in the registry, with its name and tint as fields.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/reflect/Registry.h"

namespace engine {

void SpriteRenderer::Register(Registry& registry) {
    registry.Register<SpriteRenderer>("SpriteRenderer")
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color);
}

}  // namespace engine
