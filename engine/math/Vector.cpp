#include "engine/math/Vector.h"

#include <cmath>

namespace engine {

namespace {
Quaternion AxisRotation(float degrees, const Vector3& axis) {
    return glm::angleAxis(glm::radians(degrees), axis);
}
}  // namespace

Quaternion QuaternionFromEuler(const Vector3& degrees) {
    // Applied z first, then x, then y: the y rotation is outermost. A turn about one axis (a
    // spinner's every frame) spares the other two their sines and cosines: a rotation by +0
    // degrees is the identity to the bit.
    auto about = [](float angle, const Vector3& axis) {
        return angle == 0 && !std::signbit(angle) ? IdentityRotation() : AxisRotation(angle, axis);
    };
    return about(degrees.y, {0, 1, 0}) * about(degrees.x, {1, 0, 0}) * about(degrees.z, {0, 0, 1});
}

Vector3 EulerFromQuaternion(const Quaternion& q) {
    // Inverse of QuaternionFromEuler (R = Ry * Rx * Rz), returned in [0, 360).
    glm::mat3 m = glm::mat3_cast(q);
    // glm is column-major: m[col][row].
    float sinX = -m[2][1];
    // Rounding can push the sine just past 1, where asin would return NaN.
    sinX = std::fmax(-1.0f, std::fmin(1.0f, sinX));
    float x = std::asin(sinX);
    float y, z;
    if (std::fabs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x near 90 or -90 degrees, y and z turn about the same axis and cannot be told
        // apart, so z becomes 0 and y takes the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float radians) {
        float d = glm::degrees(radians);
        d = std::fmod(d, 360.0f);
        if (d < 0) d += 360.0f;
        // Keeps a tiny negative angle from showing as nearly a full turn.
        if (d >= 359.9995f) d = 0.0f;
        return d;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

Color ColorFromHsv(float hueDegrees, float saturation, float value) {
    // Hue 90 at full saturation and value gives h = 1.5 and x = 0.5, so the colour is (0.5, 1, 0).
    // Hue 360 reaches the last branch with x = 0 and is red, like hue 0.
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

}  // namespace engine
