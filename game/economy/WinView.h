#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/script/TimedSequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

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

    void Awake() override;
    void Start() override;
    void NextButtonOnClick();
    engine::TimedSequence WaitForGivenTime(float f);
};

}  // namespace game
