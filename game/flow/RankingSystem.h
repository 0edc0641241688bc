#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace game {

// A racer's progress: the last checkpoint it passed, its laps and how far it is from that
// checkpoint, summed into `counter` (laps count 1000, checkpoints 100, distance 1 a unit).
class RankingSystem : public engine::Component {
public:
    int currectCheckPoint = 1;
    int lapCount = 0;
    float distance = 0;
    engine::Vector3 checkPoint{0, 0, 0};
    float counter = 0;
    int rank = 0;

    static void Register(engine::Registry& registry);

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void CalculateDistance();

private:
    engine::Vector3 CheckPointPosition(int number) const;
};

}  // namespace game
