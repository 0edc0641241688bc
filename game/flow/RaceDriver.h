#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// Drives its racer's navigation agent round the course while GameManager's `start` is on: to
// each waypoint in turn, on its own lane (`laneOffset` along the waypoint's right), and on to
// the next as soon as it touches the current one's volume; the last leads back to the first.
class RaceDriver : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> course;
    float laneOffset = 0;

    static void Register(engine::Registry& registry);

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Where on the course it is heading now.
    int waypoint() const { return waypoint_; }

private:
    void HeadFor(int index);

    int waypoint_ = 0;
};

}  // namespace game
