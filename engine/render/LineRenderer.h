#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

// A flat band through world-space points, turned to face the camera. Its width and colour
// run from the start values at the first point to the end values at the last, by length. A
// loop also joins the last point to the first, and that closing segment ends the band.
class LineRenderer : public Component {
public:
    static void Register(Registry& registry);

    std::vector<Vector3> points;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor;
    Color endColor;
    bool loop = false;

    int positionCount() const { return static_cast<int>(points.size()); }
    // New points stand at the origin.
    void SetPositionCount(int count);
    void SetPosition(int index, const Vector3& position);

    // The segments drawn: each pair of neighbouring points, and the closing one of a loop.
    size_t SegmentCount() const;
    Vector3 SegmentEnd(size_t segment) const { return points[(segment + 1) % points.size()]; }
};

}  // namespace engine
