#include "engine/render/MeshRenderer.h"

#include "engine/reflect/Registry.h"

namespace engine {

void MeshRenderer::Register(Registry& registry) {
    registry.Register<MeshRenderer>("MeshRenderer")
        .Field("shape", &MeshRenderer::shape)
        .Field("color", &MeshRenderer::color)
        .Field("innerRadius", &MeshRenderer::innerRadius)
        .Field("outerRadius", &MeshRenderer::outerRadius)
        .Field("angle", &MeshRenderer::angle);
}

}  // namespace engine
