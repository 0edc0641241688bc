#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// Left-handed, y up. Plain glm types under our own names keep the game code readable.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;

// Rotations are quaternions; Euler angles are degrees applied z, then x, then y.
using Quaternion = glm::quat;

Quaternion QuaternionFromEuler(const Vector3& degrees);
Vector3 EulerFromQuaternion(const Quaternion& rotation);
inline Quaternion IdentityRotation() {
    return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
}

// RGBA on a 0-to-1 scale; values above 1 render as 1.
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    bool operator==(const Color&) const = default;
};

// Hue in degrees [0, 360], saturation and value in [0, 1]; alpha 1.
Color ColorFromHsv(float hueDegrees, float saturation, float value);

// From `a` at t = 0 to `b` at t = 1, channel by channel.
inline Color MixedColor(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// `a` tinted by `b`: the channels multiplied.
inline Color TintedColor(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace engine
