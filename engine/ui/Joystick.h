#pragma once

#include <array>

#include "engine/math/Vector.h"
#include "engine/reflect/EnumNames.h"
#include "engine/scene/Component.h"

namespace engine {

// An on-screen stick on a UI object. Its rect is where a press takes hold of it; the base, a
// circle `baseSize` canvas units across, sits at the rect's centre (fixed) or appears where the
// press starts and shows only while held (floating). The value is the pointer's offset from
// the base centre over the base radius, at most 1 long, and zero while shorter than `deadZone`;
// the knob is drawn at the value times `handleRange` base radii. Pointer positions are canvas
// units from the rect's centre (the pointer router converts them).
class Joystick : public Component {
public:
    static void Register(Registry& registry);

    enum class Mode { Fixed, Floating };

    Mode mode = Mode::Fixed;
    float baseSize = 300;
    float handleRange = 1;
    float deadZone = 0;

    float Horizontal() const { return value_.x; }
    float Vertical() const { return value_.y; }

    void PointerDown(const Vector2& local);
    void PointerMove(const Vector2& local);
    void PointerUp();
    // Let go when switched off, so a stick hidden mid-drag does not keep steering.
    void OnDisable() override { PointerUp(); }

    bool held() const { return held_; }
    bool baseVisible() const { return mode == Mode::Fixed || held_; }
    Vector2 baseCenter() const { return base_; }
    Vector2 knobOffset() const { return value_ * (baseSize / 2 * handleRange); }

private:
    bool held_ = false;
    Vector2 base_{0, 0};
    Vector2 value_{0, 0};
};

template <>
struct EnumNames<Joystick::Mode> {
    static constexpr std::array names = {"fixed", "floating"};
};

}  // namespace engine
