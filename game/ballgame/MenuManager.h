#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class InputField;
class TextLabel;
}  // namespace engine

namespace game {

// The race's main menu: the saved level and the next one, the player's name field, and the
// start of the saved level's scene (the levels stand at build indices 1 to `levelCount`).
class MenuManager : public engine::Component {
public:
    engine::Ref<engine::InputField> playerName;
    engine::Ref<engine::TextLabel> currentLevelText;
    engine::Ref<engine::TextLabel> nextLevelText;
    int levelCount = 0;

    static void Register(engine::Registry& registry);

    void Start() override;
    void StartGame();
};

}  // namespace game
