#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/script/TimedSequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace game {

// The daily reward: once the device is online and the date has come from the time service,
// the daily button opens a panel where one of three reward buttons unlocks: the first claim
// ever, the claim on the day after the last one, or a claim after a longer break.
class DailyReward : public engine::Component {
public:
    // Settings: the scene files give the public services, a run may point elsewhere.
    std::string url = "https://www.example.com/";
    std::string urlDate = "http://worldclockapi.com/api/json/est/now";
    std::string sDate;
    engine::Ref<engine::RichTextLabel> coinText;
    engine::Ref<engine::TextLabel> note;  // says on screen that there is no connection; may be none
    std::vector<int> rewardCoin;
    std::vector<engine::Ref<engine::Button>> rewardButton;
    engine::Ref<engine::Button> dailyButton;
    engine::Ref<engine::SceneObject> dailyPanel;
    bool delete_ = false;  // "delete" in scene files

    static void Register(engine::Registry& registry);

    void Start() override;

    engine::TimedSequence CheckInternet();
    engine::TimedSequence CheckDate();
    void DailyPanel();
    // Whether the panel may be shown: false when a date does not read.
    bool DailyCheck();
    void Reward(int count);
    void CloseButton();
};

}  // namespace game
