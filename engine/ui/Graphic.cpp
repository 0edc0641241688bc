/*
 * Registers the drawable UI types and keeps an image's fill within range. The colour is registered
 * once, on Graphic, and the labels and the image name Graphic as their base instead of listing it
 * again.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/reflect/Registry.h"

namespace engine {

// Out of range amounts are pulled to the nearer end: 1.3 becomes 1 and -0.2 becomes 0.
void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Graphic::Register(Registry& registry) {
    registry.Register<Graphic>("Graphic").Field("color", &Graphic::color);
}

void TextLabel::Register(Registry& registry) {
    registry.Register<TextLabel>("TextLabel")
        .Base<Graphic>()
        .Field("text", &TextLabel::text)
        .Field("fontSize", &TextLabel::fontSize);
}

void RichTextLabel::Register(Registry& registry) {
    registry.Register<RichTextLabel>("RichTextLabel")
        .Base<Graphic>()
        .Field("text", &RichTextLabel::text)
        .Field("fontSize", &RichTextLabel::fontSize);
}

void TextLabel3D::Register(Registry& registry) {
    registry.Register<TextLabel3D>("TextLabel3D")
        .Base<Graphic>()
        .Field("text", &TextLabel3D::text)
        .Field("fontSize", &TextLabel3D::fontSize);
}

// `fillAmount_` is private; it can be named here because this is a member of Image.
void Image::Register(Registry& registry) {
    registry.Register<Image>("Image")
        .Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("fillAmount", &Image::fillAmount_);
}

}  // namespace engine
