/*
 * Finds an object's text by trying TextLabel, then RichTextLabel, then TextLabel3D, returning rich
 * text with its tags and throwing when none is present.
 */
#include "game/GameFixture.h"

#include "engine/ui/Graphic.h"

namespace testing_support {

std::string GameFixture::Text(const std::string& path) {
    engine::SceneObject& object = Object(path);
    if (auto* label = object.GetComponent<engine::TextLabel>()) return label->text;
    if (auto* rich = object.GetComponent<engine::RichTextLabel>()) return rich->text;
    if (auto* world = object.GetComponent<engine::TextLabel3D>()) return world->text;
    throw std::runtime_error("no text label on " + path);
}

}  // namespace testing_support
