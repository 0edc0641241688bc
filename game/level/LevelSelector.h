#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

// One scene holds every level of the cycle: on the first frame's update, once the level
// flow has read the saved level, this shows the level's own content and hides the others.
class LevelSelector : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> levels;

    static void Register(engine::Registry& registry);

    void Update() override;

private:
    bool chosen_ = false;
};

}  // namespace game
