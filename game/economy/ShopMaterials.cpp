/*
 * Small helpers that keep no state: they wrap an object's renderer as a material list, draw a
 * colour, and fill in shop labels.
 */
#include "game/economy/ShopMaterials.h"

#include <string>

namespace game {

std::vector<engine::Ref<engine::MeshRenderer>> MaterialsOf(const engine::SceneObject& object) {
    // The list has exactly one entry, which is why callers may take front() without testing for
    // empty.
    return {engine::Ref<engine::MeshRenderer>(object.RequireComponent<engine::MeshRenderer>())};
}

engine::Color RandomShopColor(engine::Random& random) {
    float hue = random.Range(0.0f, 1.0f);
    float value = random.Range(0.5f, 1.0f);
    // The hue is drawn as a fraction and passed in degrees, so 0.5 becomes 180.
    return engine::ColorFromHsv(hue * 360.0f, 1.0f, value);
}

void ShowPrices(engine::RichTextLabel& skinButtonText, int skinPrice,
                engine::RichTextLabel& colorButtonText, int colorPrice) {
    skinButtonText.text = std::to_string(skinPrice);
    colorButtonText.text = std::to_string(colorPrice);
}

void ShowShopNote(const engine::Ref<engine::TextLabel>& note, bool refused) {
    if (note) note->text = refused ? "Not enough coins" : "";
}

}  // namespace game
