#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

// A flat band through world-space points, turned to face the camera. It is `width` across at
// the first point and narrows or widens evenly, segment by segment, to `endWidth` at the last
// (a negative `endWidth` keeps `width` all along). A loop also joins the last point to the
// first, and that closing segment ends the band.
class LineRenderer : public Component {
public:
    static void Register(Registry& registry);

    std::vector<Vector3> points;
    float width = 0.1f;
    float endWidth = -1;
    bool loop = false;
    Color color;

    // The segments drawn: each pair of neighbouring points, and the closing one of a loop.
    size_t SegmentCount() const;
    // Width along the band, from 0 at the first point to 1 at the end of the last segment.
    float WidthAt(float along) const;
};

}  // namespace engine
