#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// Shows off the timelines: the keys 2 (or the space bar) to 8 switch on entries 1 to 7.
class DemoScript : public engine::Component {
public:
    static void Register(engine::Registry& registry);

    std::vector<engine::Ref<engine::SceneObject>> timelines;

    void Update() override;

private:
    void SwitchOn(size_t entry);
};

}  // namespace game
