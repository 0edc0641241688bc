#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// Numbers a race's checkpoints, those tagged "CheckPoint" in scene order: each gets a
// CurrentCheckPoint with its number, from 1, and the name "CheckPoint" and that number.
class CheckPoints : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> checkPoints;
    int currentCheckPoint = 1;

    static void Register(engine::Registry& registry);

    void Awake() override;
    void Start() override;
    // The racers look up checkpoint 1 in their own first frame, which may come before this
    // one's, so they call this first; it numbers only once.
    void NumberCheckPoints();

private:
    bool numbered_ = false;
};

}  // namespace game
