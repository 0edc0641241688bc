#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Image;
class TextLabel;
class TimedSequence;
}  // namespace engine

namespace game {

// The race's screens: the 3-2-1-GO countdown that releases the race, and the leaderboard with
// the level just played and the next, whose forward button turns into "Again" after a loss.
class GameUI : public engine::Component {
public:
    static inline engine::Ref<GameUI> instance;

    engine::Ref<engine::SceneObject> inGame;
    engine::Ref<engine::SceneObject> leaderborad;
    engine::Ref<engine::Button> nextLevel;
    engine::Ref<engine::TextLabel> countText;
    engine::Ref<engine::TextLabel> currentLevelText;
    engine::Ref<engine::TextLabel> nextLevelText;
    engine::Ref<engine::Image> fill;
    std::string oragne;
    std::string gray;

    static void Register(engine::Registry& registry);

    void Awake() override;
    void Update() override;

    engine::TimedSequence StartGame();
    void OpenLB();
    void NextLevel();
    void Exit();
    void Restart();
    void Reload();
};

}  // namespace game
