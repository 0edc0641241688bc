#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace game {

// A closed loop of waypoints: the world positions of the path object's active descendants in
// hierarchy order (depth first), without the path object itself.
class WayPointPath : public engine::Component {
public:
    std::vector<engine::Vector3> Waypoints;

    static void Register(engine::Registry& registry);

    // When the object wakes, so the waypoints are there before any platform's first frame.
    void Awake() override { RefreshChilden(); }
    // Each frame: children that moved or changed order move the waypoints with them.
    void Update() override { RefreshChilden(); }
    void RefreshChilden();
};

}  // namespace game
