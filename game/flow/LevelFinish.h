#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class TextLabel;
}

namespace game {

// Shows the names of the race's first three places, as GameManager holds them.
class LevelFinish : public engine::Component {
public:
    std::vector<engine::Ref<engine::TextLabel>> rankText;

    static void Register(engine::Registry& registry);

    void Update() override;
};

}  // namespace game
