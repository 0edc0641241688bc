#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"

namespace game {

// The in-game HUD: level labels, progress bar and the currency counters.
class InGameView : public engine::Component {
public:
    engine::Ref<engine::TextLabel> cLevelText;
    engine::Ref<engine::TextLabel> nLevelText;
    engine::Ref<engine::Image> fill;
    engine::Ref<engine::RichTextLabel> coinText;
    engine::Ref<engine::RichTextLabel> plankText;
    engine::Ref<engine::RichTextLabel> jewelText;

    void Start() override;

    void InitializeMenu();
    void SetProgressBar(int level);
    void IncreaseProgressBarAmount(float i);
    // The argument is the new total, not a difference.
    void AddCoins(int count) { coinText->text = std::to_string(count); }
    void RemoveCoins(int count) { coinText->text = std::to_string(count); }
    void AddPlanks(int count) { plankText->text = std::to_string(count); }
    void RemovePlanks(int count) { plankText->text = std::to_string(count); }
    void AddJewels(int count) { jewelText->text = std::to_string(count); }
    void RemoveJewels(int count) { jewelText->text = std::to_string(count); }
};

}  // namespace game
