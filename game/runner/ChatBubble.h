#pragma once

#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"

namespace game {

// A customer's mood icon, turned to the camera when it first shows.
class ChatBubble : public engine::Component {
public:
    enum class IconType { Happy = 0, Neutral = 1, Angry = 2 };

    std::string happyIconSprite;
    std::string neutralIconSprite;
    std::string angryIconSprite;
    engine::Ref<engine::SpriteRenderer> backgroundSpriteRenderer;
    engine::Ref<engine::SpriteRenderer> iconSpriteRenderer;
    engine::Ref<engine::RichTextLabel> textLabel;

    static void Register(engine::Registry& registry);

    void Awake() override;
    void Start() override;

    void Setup(IconType iconType, const std::string& text);
    // Happy for any value that is not Neutral or Angry.
    std::string GetIconSprite(IconType iconType) const;

private:
    void FaceMainCamera();
};

}  // namespace game
