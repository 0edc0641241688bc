#include "game/motion/Platform.h"

#include <glm/geometric.hpp>

#include "engine/reflect/CurveCodec.h"
#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"

namespace game {

namespace {
constexpr float kArrived = 0.01f;
}  // namespace

void Platform::Register(engine::Registry& registry) {
    registry.Register<Platform>("Platform")
        .Field("Path", &Platform::Path)
        .Field("Animation", &Platform::Animation)
        .Field("Speed", &Platform::Speed)
        .State("WaypointIndex", &Platform::WaypointIndex);
}

void Platform::Start() {
    if (WayPointPath* path = Path.Get(); path && !path->Waypoints.empty())
        transform().SetPosition(path->Waypoints.front());
    if (Animation.length() == 0) Animation = engine::AnimationCurve::Linear(0, 1, 1, 1);
}

void Platform::Update() {
    WayPointPath* path = Path.Get();
    // A path with no waypoints has nowhere to go.
    if (!path || path->Waypoints.empty()) return;
    const std::vector<engine::Vector3>& waypoints = path->Waypoints;
    int count = static_cast<int>(waypoints.size());
    // An index the scene set outside the loop starts again at its beginning.
    if (WaypointIndex < 0 || WaypointIndex >= count) WaypointIndex = 0;
    engine::Vector3 next = waypoints[static_cast<size_t>(WaypointIndex)];
    engine::Vector3 previous =
        waypoints[static_cast<size_t>(WaypointIndex == 0 ? count - 1 : WaypointIndex - 1)];
    float legLength = glm::length(next - previous);
    engine::Vector3 toNext = next - transform().position();
    float remaining = glm::length(toNext);
    engine::Vector3 direction = remaining > 0 ? toNext / remaining : engine::Vector3(0);
    // A leg of no length goes at the speed of a leg's start.
    float factor = Animation.Evaluate(legLength > 0 ? remaining / legLength : 1);
    engine::Vector3 step = direction * (engine().time.deltaTime * factor * Speed);
    if (remaining < kArrived || glm::length(step) > remaining) {
        // Set rather than moved by the rest of the way, so it lands exactly on the waypoint.
        transform().SetPosition(next);
        WaypointIndex = (WaypointIndex + 1) % count;
        return;
    }
    transform().Translate(step);
}

}  // namespace game
