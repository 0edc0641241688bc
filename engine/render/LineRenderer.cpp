/*
 * Registers the line's fields and guards changes to its points, which drawing code walks by
 * SegmentCount and SegmentEnd.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/reflect/Registry.h"

namespace engine {

void LineRenderer::Register(Registry& registry) {
    registry.Register<LineRenderer>("LineRenderer")
        .Field("points", &LineRenderer::points)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("loop", &LineRenderer::loop);
}

// A negative count empties the line; shrinking drops points from the end.
void LineRenderer::SetPositionCount(int count) {
    points.resize(static_cast<size_t>(std::max(count, 0)), Vector3(0));
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount())
        throw std::out_of_range("a line of " + std::to_string(positionCount()) +
                                " points has no point " + std::to_string(index));
    points[static_cast<size_t>(index)] = position;
}

// Four points give 3 segments, or 4 as a loop, where the last wraps round to point 0. Two points
// give 1 even as a loop, since closing would retrace it.
size_t LineRenderer::SegmentCount() const {
    if (points.size() < 2) return 0;
    return loop && points.size() > 2 ? points.size() : points.size() - 1;
}

}  // namespace engine
