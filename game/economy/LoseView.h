#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

namespace game {

// The lose screen: its button replays the level.
class LoseView : public engine::Component {
public:
    engine::Ref<engine::Button> loseButton;

    static void Register(engine::Registry& registry);

    void Start() override;
    void NextButtonOnClick();
};

}  // namespace game
