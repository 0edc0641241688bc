#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/motion/WayPointPath.h"

namespace game {

// A platform travelling round a WayPointPath for ever. On each leg its speed is Speed times
// Animation sampled at the part of the leg still ahead (1 at the leg's start, 0 at its end);
// it lands exactly on each waypoint, within 0.01 of one counting as there.
class Platform : public engine::Component {
public:
    engine::Ref<WayPointPath> Path;
    engine::AnimationCurve Animation;
    float Speed = 1;
    int WaypointIndex = 0;

    static void Register(engine::Registry& registry);

    void Start() override;
    void Update() override;
};

}  // namespace game
