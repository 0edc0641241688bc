#include "engine/render/SpriteLook.h"

#include <cmath>
#include <cstdint>

namespace engine {

namespace {

std::uint32_t Fnv1a(const std::string& text) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

Color FromHsv(float hueDegrees, float saturation, float value) {
    float c = value * saturation;
    float h = hueDegrees / 60.0f;
    float x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1));
    float r = 0, g = 0, b = 0;
    if (h < 1)
        r = c, g = x;
    else if (h < 2)
        r = x, g = c;
    else if (h < 3)
        g = c, b = x;
    else if (h < 4)
        g = x, b = c;
    else if (h < 5)
        r = x, b = c;
    else
        r = c, b = x;
    float m = value - c;
    return {r + m, g + m, b + m, 1};
}

// "coin-gold" -> "coin".
std::string FirstWord(const std::string& name) {
    return name.substr(0, name.find_first_of("-_ "));
}

// "ball-white" -> "white".
std::string LastWord(const std::string& name) {
    size_t cut = name.find_last_of("-_ ");
    return cut == std::string::npos ? name : name.substr(cut + 1);
}

}  // namespace

SpriteLook LookOfSprite(const std::string& name) {
    if (name.empty()) return {};
    // A white sprite takes its colour from the tint alone (icons coloured by the game).
    Color color = LastWord(name) == "white"
                      ? Color{}
                      : FromHsv(static_cast<float>(Fnv1a(name) % 360), 0.5f, 0.8f);
    std::string word = FirstWord(name);
    bool round =
        word == "coin" || word == "circle" || word == "ball" || word == "dot" || word == "knob";
    return {color, round ? SpriteShape::Circle : SpriteShape::RoundedRectangle};
}

SpriteLook LookOfInlineSprite(int index) {
    return {LookOfSprite("sprite-" + std::to_string(index)).color, SpriteShape::Circle};
}

}  // namespace engine
