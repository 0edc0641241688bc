#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/script/Event.h"
#include "engine/ui/Graphic.h"

namespace game {

class Crate;

// A customer's food order; it answers every piece it judges in rich text.
class SpeechBubble : public engine::Component {
public:
    engine::Ref<engine::RichTextLabel> text;
    // Order pictures; an entry's index is its order number.
    std::vector<engine::TemplateRef> foods;
    int currentfoodIndex = 0;
    engine::Event<SpeechBubble*> OnTriggerPlayer;

    static void Register(engine::Registry& registry);

    void Start() override;
    // Listener of Crate::OnTriggerPlate: judges the piece by its crate's name.
    void HandlePoints(Crate* crate);
    // Draws an order and shows its picture in front of the bubble.
    void InitializeOrder();
};

}  // namespace game
