#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

class Registry;
class Scene;

// A half-line: where it starts and which way it goes (unit length).
struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A perspective view from the object's position along its forward (+z) axis, filling the
// engine's screen. Screen points are in pixels from the bottom-left corner; their z is the
// distance in front of the camera along its view direction (negative: behind it).
class Camera : public Component {
public:
    static void Register(Registry& registry);

    float fieldOfView = 60;  // vertical, in degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;

    // Screen width over height.
    float aspect() const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // The world point at screen x, y and depth z in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // From the near plane through the screen point (its z is ignored).
    Ray ScreenPointToRay(const Vector3& screen) const;
};

// The enabled camera on the first active object tagged "MainCamera", or nullptr.
Camera* FindMainCamera(const Scene& scene);
// The same, for a step that cannot go on without it (throws MissingReferenceError).
Camera& RequireMainCamera(const Scene& scene);

}  // namespace engine
