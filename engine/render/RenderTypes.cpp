/*
 * Enters the renderer components in the registry, pairing each field's name with a member pointer.
 */
#include "engine/reflect/Registry.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void RegisterRenderTypes(Registry& registry) {
    // The two radii and the angle shape the mesh only when shape is RingSegment; the mesh builder
    // and its cache ignore them otherwise.
    registry.Register<MeshRenderer>("MeshRenderer")
        .Field("shape", &MeshRenderer::shape)
        .Field("color", &MeshRenderer::color)
        .Field("innerRadius", &MeshRenderer::innerRadius)
        .Field("outerRadius", &MeshRenderer::outerRadius)
        .Field("angle", &MeshRenderer::angle);
    registry.Register<SpriteRenderer>("SpriteRenderer")
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color);
    // The string names are separate from the C++ members, so renaming a member leaves them
    // unchanged.
    registry.Register<LineRenderer>("LineRenderer")
        .Field("points", &LineRenderer::points)
        .Field("width", &LineRenderer::width)
        .Field("color", &LineRenderer::color);
}

}  // namespace engine
