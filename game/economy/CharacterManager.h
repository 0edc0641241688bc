#pragma once

#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace game {

// The character shop, paid from the score side of the coin balance: a random colour and the
// next skin texture for the material of its own object.
class CharacterManager : public engine::Component {
public:
    std::vector<std::string> textures;
    int currentTexture = 0;
    std::vector<engine::Ref<engine::MeshRenderer>> materials;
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

    static void Register(engine::Registry& registry);

    void Start() override;

    void CheckAvailability();
    void ChangeColorRandom();
    void ChangeSkin();
    // Only the first colour is used; no component calls it.
    void ChangeColor(engine::Color color1, engine::Color color2, engine::Color color3,
                     engine::Color color4);
};

}  // namespace game
