/*
 * Redraws the ring once a frame through RayTest's DrawPolygon, passing its own size, offset and
 * width fields.
 */
#include "game/level/PolygonMarker.h"

#include "engine/reflect/Registry.h"
#include "game/level/RayTest.h"

namespace game {

void PolygonMarker::Register(engine::Registry& registry) {
    registry.Register<PolygonMarker>("PolygonMarker")
        .Field("rayTest", &PolygonMarker::rayTest)
        .Field("vertexNumber", &PolygonMarker::vertexNumber)
        .Field("radius", &PolygonMarker::radius)
        .Field("offset", &PolygonMarker::offset)
        .Field("startWidth", &PolygonMarker::startWidth)
        .Field("endWidth", &PolygonMarker::endWidth);
}

// After the dropper has moved this frame.
void PolygonMarker::LateUpdate() {
    // The position is read anew each frame, so the ring follows the dropper. rayTest must be set,
    // as it is used without a test.
    rayTest->DrawPolygon(vertexNumber, radius, rayTest->transform().position() + offset, startWidth,
                         endWidth);
}

}  // namespace game
