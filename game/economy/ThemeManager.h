#pragma once

#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace game {

// The theme shop, paid from the wallet: a random colour for the two floors, and a skin step
// that also picks a new sea. A material here is a renderer's colour and texture.
class ThemeManager : public engine::Component {
public:
    static constexpr size_t kBackgrounds = 10;
    static constexpr int kSeaChoices = 3;

    std::vector<std::string> textures;
    int currentTexture = 0;
    std::vector<engine::Ref<engine::MeshRenderer>> materials1;
    std::vector<engine::Ref<engine::MeshRenderer>> materials2;
    std::vector<engine::Ref<engine::MeshRenderer>> matPavementL;  // not used
    std::vector<engine::Ref<engine::MeshRenderer>> matPavementR;  // not used
    std::vector<engine::Ref<engine::MeshRenderer>> matBg =
        std::vector<engine::Ref<engine::MeshRenderer>>(kBackgrounds);
    int skinPrice = 0;
    int colorPrice = 0;
    int skinIncrement = 0;
    int colorIncrement = 0;
    engine::Ref<engine::Button> skinButton;
    engine::Ref<engine::Button> colorButton;
    engine::Ref<engine::RichTextLabel> skinButtonText;
    engine::Ref<engine::RichTextLabel> colorButtonText;
    engine::Ref<engine::RichTextLabel> coinText;
    engine::Ref<engine::TextLabel> note;  // says why a purchase was refused; may be none
    engine::Ref<engine::SceneObject> floor1;
    engine::Ref<engine::SceneObject> floor2;
    engine::Ref<engine::SceneObject> pavementL;
    engine::Ref<engine::SceneObject> pavementR;
    std::vector<engine::Ref<engine::SceneObject>> bg;
    std::vector<engine::Ref<engine::SceneObject>> sea;
    bool overrideSettings = false;

    static void Register(engine::Registry& registry);

    void Start() override;

    void CheckAvailability();
    void PickRandomSea();
    void ChangeColorRandom();
    void ChangeSkin();
    // Only the first colour is used; no component calls it.
    void ChangeColor(engine::Color color1, engine::Color color2, engine::Color color3,
                     engine::Color color4);
};

}  // namespace game
