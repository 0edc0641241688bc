/*
 * Declares a menu that pauses by setting the engine's time scale to 0 and showing a panel.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace game {

// Menu background and the pause panel.
class MainMenu : public engine::Component {
public:
    engine::Ref<engine::Image> BG;
    std::vector<std::string> spr;
    engine::Ref<engine::SceneObject> pauseScreen;

    static void Register(engine::Registry& registry);

    void Start() override;
    void PauseGame();
    void unPauseGame();
    // Tests the reference first, so a scene without a pause screen reads as not shown.
    bool PauseScreenShown() const { return pauseScreen && pauseScreen->activeInHierarchy(); }
};

}  // namespace game
