#include "engine/render/LineRenderer.h"

#include "engine/reflect/Registry.h"

namespace engine {

void LineRenderer::Register(Registry& registry) {
    registry.Register<LineRenderer>("LineRenderer")
        .Field("points", &LineRenderer::points)
        .Field("width", &LineRenderer::width)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("loop", &LineRenderer::loop)
        .Field("color", &LineRenderer::color);
}

size_t LineRenderer::SegmentCount() const {
    if (points.size() < 2) return 0;
    return loop && points.size() > 2 ? points.size() : points.size() - 1;
}

float LineRenderer::WidthAt(float along) const {
    if (endWidth < 0) return width;
    return width + (endWidth - width) * along;
}

}  // namespace engine
