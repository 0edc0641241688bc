#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"

namespace game {

// A plain panel of reward buttons that the scene opens; each button's amount is bound to it.
class LevelReward : public engine::Component {
public:
    // Not used: the level reward needs no date.
    std::string url = "https://www.example.com/";
    std::string urlDate = "http://worldclockapi.com/api/json/est/now";
    std::string sDate;
    engine::Ref<engine::RichTextLabel> coinText;
    engine::Ref<engine::SceneObject> levelRewardPanel;
    bool delete_ = false;  // "delete" in scene files

    static void Register(engine::Registry& registry);

    void Start() override;

    void Reward(int count);
    void LevelPanel();
    void ClosePanel();
    void CloseButton();
};

}  // namespace game
