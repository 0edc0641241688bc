#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace engine {
class TimedSequence;
}

namespace game {

// The win screen: grants the level bonus, animates its coins, plays the win music and
// closes the level.
class WinView : public engine::Component {
public:
    static inline engine::Ref<WinView> instance;

    engine::Ref<engine::Button> nextButton;
    std::vector<engine::Ref<engine::Image>> coins;
    engine::Ref<engine::RichTextLabel> coinText;
    engine::Ref<engine::RichTextLabel> rescueText;

    static void Register(engine::Registry& registry);

    void Awake() override;
    void Start() override;
    void NextButtonOnClick();
    engine::TimedSequence WaitForGivenTime(float f);
};

}  // namespace game
