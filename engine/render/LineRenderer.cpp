#include "engine/render/LineRenderer.h"

#include "engine/reflect/Registry.h"

namespace engine {

void LineRenderer::Register(Registry& registry) {
    registry.Register<LineRenderer>("LineRenderer")
        .Field("points", &LineRenderer::points)
        .Field("width", &LineRenderer::width)
        .Field("color", &LineRenderer::color);
}

}  // namespace engine
