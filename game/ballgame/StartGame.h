#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/script/TimedSequence.h"
#include "engine/ui/Graphic.h"

namespace game {

// The level intro panel: shows the level and its number of rings each time it is shown, then
// hides itself after a second.
class StartGame : public engine::Component {
public:
    static void Register(engine::Registry& registry);

    engine::Ref<engine::TextLabel> levelNo;
    engine::Ref<engine::TextLabel> TargetText;

    void OnEnable() override;
    engine::TimedSequence DelayedRemoval();
};

}  // namespace game
