#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace game {

class PlayerControllerStackColor;

// What a colour-stack level has around its run: the level number, a hint until the run
// starts, the restart key R, and restart and next-level calls for the buttons. The mode saves
// nothing, so the next level is simply the next scene of the build list.
class ColorStackLevel : public engine::Component {
public:
    engine::Ref<PlayerControllerStackColor> runner;
    engine::Ref<engine::SceneObject> startHint;
    engine::Ref<engine::TextLabel> levelText;

    static void Register(engine::Registry& registry);

    void Start() override;
    void Update() override;

    void Restart();
    void NextLevel();
};

}  // namespace game
