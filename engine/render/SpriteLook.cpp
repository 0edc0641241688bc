/*
 * Turns a sprite name into something drawable without an image: a colour with one shape, or a
 * stack of coloured shapes for the icons in a fixed table. LookOfSprite hashes the whole name for
 * the hue and reads its first and last words for the special cases, and LookOfInlineSprite borrows
 * its colour. IconLayers is a separate lookup that does not fall back to LookOfSprite: an empty
 * list tells the caller that the name has no layers.
 */
#include "engine/render/SpriteLook.h"

#include <cmath>
#include <cstdint>
#include <map>

namespace engine {

namespace {

// Bytes are taken as unsigned so that those above 127 do not sign-extend into the hash's upper
// bits, and the product wraps modulo 2^32. Changing either would recolour sprites.
std::uint32_t Fnv1a(const std::string& text) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

// "coin-gold" -> "coin".
std::string FirstWord(const std::string& name) {
    // Without a separator the cut is npos, and substr then takes the whole name.
    return name.substr(0, name.find_first_of("-_ "));
}

// "ball-white" -> "white".
std::string LastWord(const std::string& name) {
    size_t cut = name.find_last_of("-_ ");
    return cut == std::string::npos ? name : name.substr(cut + 1);
}

}  // namespace

SpriteLook LookOfSprite(const std::string& name) {
    // The default shape, Rectangle, is one that no non-empty name gets here.
    if (name.empty()) return {};
    // A white sprite takes its colour from the tint alone (icons coloured by the game).
    Color color = LastWord(name) == "white"
                      ? Color{}
                      : ColorFromHsv(static_cast<float>(Fnv1a(name) % 360), 0.5f, 0.8f);
    // Shape and colour are chosen apart: "ball-white" is a white circle, "panel-white" a white
    // rounded rectangle.
    std::string word = FirstWord(name);
    bool round =
        word == "coin" || word == "circle" || word == "ball" || word == "dot" || word == "knob";
    return {color, round ? SpriteShape::Circle : SpriteShape::RoundedRectangle};
}

SpriteLook LookOfInlineSprite(int index) {
    // The first word "sprite" would give a rounded rectangle, so only the colour is kept.
    return {LookOfSprite("sprite-" + std::to_string(index)).color, SpriteShape::Circle};
}

const std::vector<SpriteLayer>& IconLayers(const std::string& name) {
    using S = SpriteShape;
    const Color gold{1, 0.78f, 0.15f, 1}, paleGold{1, 0.9f, 0.45f, 1};
    const Color wood{0.72f, 0.46f, 0.22f, 1}, lightWood{0.85f, 0.6f, 0.32f, 1};
    const Color blue{0.25f, 0.55f, 1, 1}, paleBlue{0.7f, 0.88f, 1, 1};
    const Color green{0.3f, 0.68f, 0.35f, 1}, paleGreen{0.78f, 0.95f, 0.78f, 1};
    const Color white{1, 1, 1, 1}, dark{0.15f, 0.15f, 0.18f, 1};
    const Color amber{1, 0.62f, 0.1f, 1}, paleAmber{1, 0.82f, 0.45f, 1};
    const Color grey{0.5f, 0.56f, 0.66f, 1}, paleGrey{0.72f, 0.77f, 0.85f, 1};
    const Color red{0.93f, 0.2f, 0.3f, 1}, paleRed{1, 0.65f, 0.7f, 1};
    // A cup with two handles on a stem and a foot.
    auto trophy = [](Color cup, Color light) {
        // Later layers cover earlier ones: the bowl hides the inner half of each handle, and the
        // light circle must follow it to show.
        return std::vector<SpriteLayer>{{S::Circle, cup, {0, 0.55f}, {0.3f, 0.85f}},
                                        {S::Circle, cup, {0.7f, 0.55f}, {1, 0.85f}},
                                        {S::Circle, cup, {0.15f, 0.35f}, {0.85f, 1}},
                                        {S::Circle, light, {0.3f, 0.55f}, {0.55f, 0.85f}},
                                        {S::Rectangle, cup, {0.44f, 0.14f}, {0.56f, 0.45f}},
                                        {S::RoundedRectangle, cup, {0.2f, 0}, {0.8f, 0.16f}}};
    };
    // Built on the first call and kept, so the returned references stay valid between calls.
    static const std::map<std::string, std::vector<SpriteLayer>> icons = {
        {"icon-coin",
         {{S::Circle, gold, {0, 0}, {1, 1}}, {S::Circle, paleGold, {0.2f, 0.2f}, {0.8f, 0.8f}}}},
        {"icon-banknote",
         {{S::RoundedRectangle, green, {0, 0.2f}, {1, 0.8f}},
          {S::Circle, paleGreen, {0.38f, 0.38f}, {0.62f, 0.62f}}}},
        // Two boards, one over the other.
        {"icon-plank",
         {{S::RoundedRectangle, wood, {0, 0.08f}, {1, 0.46f}},
          {S::RoundedRectangle, lightWood, {0.06f, 0.54f}, {0.94f, 0.92f}}}},
        // A cut gem: the stone and a light facet high on it.
        {"icon-jewel",
         {{S::Diamond, blue, {0.05f, 0}, {0.95f, 1}},
          {S::Diamond, paleBlue, {0.32f, 0.42f}, {0.68f, 0.86f}}}},
        // A chequered flag on its pole.
        {"icon-flag",
         {{S::Rectangle, dark, {0.1f, 0}, {0.2f, 1}},
          {S::Rectangle, white, {0.2f, 0.45f}, {0.95f, 0.95f}},
          {S::Rectangle, dark, {0.2f, 0.7f}, {0.575f, 0.95f}},
          {S::Rectangle, dark, {0.575f, 0.45f}, {0.95f, 0.7f}}}},
        {"icon-pause",
         {{S::RoundedRectangle, white, {0.22f, 0.15f}, {0.42f, 0.85f}},
          {S::RoundedRectangle, white, {0.58f, 0.15f}, {0.78f, 0.85f}}}},
        // Two lobes over a point, and a light on the left lobe.
        {"icon-heart",
         {{S::Circle, red, {0, 0.36f}, {0.56f, 0.92f}},
          {S::Circle, red, {0.44f, 0.36f}, {1, 0.92f}},
          {S::Diamond, red, {0.02f, 0}, {0.98f, 0.86f}},
          {S::Circle, paleRed, {0.14f, 0.6f}, {0.3f, 0.76f}}}},
        {"star", {{S::Star, gold, {0, 0}, {1, 1}}}},
        {"trophy-amber", trophy(amber, paleAmber)},
        {"trophy-lost-grey", trophy(grey, paleGrey)},
    };
    // Static, so that a miss can also return a reference that outlives the call.
    static const std::vector<SpriteLayer> none;
    auto found = icons.find(name);
    return found == icons.end() ? none : found->second;
}

}  // namespace engine
