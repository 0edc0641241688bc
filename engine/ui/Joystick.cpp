#include "engine/ui/Joystick.h"

#include "engine/reflect/Registry.h"

namespace engine {

void Joystick::PointerDown(const Vector2& local) {
    held_ = true;
    base_ = mode == Mode::Floating ? local : Vector2(0, 0);
    PointerMove(local);
}

void Joystick::PointerMove(const Vector2& local) {
    if (!held_) return;
    float radius = baseSize / 2;
    Vector2 value = radius > 0 ? (local - base_) / radius : Vector2(0, 0);
    float length = glm::length(value);
    // Cut to length 1 with the direction kept: with `baseSize` 300, a drag of 300 units gives 300
    // / 150 = 2, then 1.
    if (length > 1) value /= length;
    value_ = length < deadZone ? Vector2(0, 0) : value;
}

void Joystick::PointerUp() {
    held_ = false;
    base_ = {0, 0};
    value_ = {0, 0};
}

void Joystick::Register(Registry& registry) {
    registry.Register<Joystick>("Joystick")
        .Field("mode", &Joystick::mode)
        .Field("baseSize", &Joystick::baseSize)
        .Field("handleRange", &Joystick::handleRange)
        .Field("deadZone", &Joystick::deadZone)
        .CustomState("value", "vector2 (horizontal, vertical)",
                     [](const Joystick& stick) {
                         return FieldCodec<Vector2>::Write({stick.Horizontal(), stick.Vertical()});
                     })
        .CustomState("held", "bool", [](const Joystick& stick) { return stick.held(); });
}

}  // namespace engine
