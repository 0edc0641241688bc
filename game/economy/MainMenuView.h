#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace game {

// The main menu: play button and the stored coin balance.
class MainMenuView : public engine::Component {
public:
    engine::Ref<engine::Button> playButton;
    engine::Ref<engine::RichTextLabel> coinText;

    static void Register(engine::Registry& registry);

    void Start() override;
    void PlayButtonOnClick();
};

}  // namespace game
