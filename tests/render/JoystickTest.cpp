// The on-screen stick: driven by touches through the pointer router, read as two axes, and
// drawn as a base and a knob that follows the drag.
#include <gtest/gtest.h>

#include "engine/runtime/PointerRouter.h"
#include "engine/ui/Joystick.h"
#include "render/RenderFixture.h"
#include "support/CaseName.h"

namespace render_tests {
namespace {

using engine::TouchPhase;

// The stick's rect: 600 canvas units square around (0, -500), so (270, 230) on a 540 x 960
// screen, where a canvas unit is half a pixel. Its base is 300 across (a radius of 150).
const Vector2 kStickCenter(270, 230);

// Turns an offset from the stick's centre in canvas units into a screen point: (110, 0) becomes
// (325, 230). It holds for the 540 x 960 screen only.
Vector2 ScreenPoint(const Vector2& canvasOffset) {
    return kStickCenter + canvasOffset * 0.5f;
}

// The fields are merged over the defaults, so a case can add a mode, dead zone or handle range, or
// replace the base size. The expected values in the tests count on a base of 300.
json StickScene(const json& fields) {
    json stick = {{"type", "Joystick"}, {"baseSize", 300}};
    stick.update(fields);
    return {{"objects",
             {CanvasObject(
                 {{{"name", "Stick"}, {"components", {Rect({0, -500}, {600, 600}), stick}}}})}}};
}

// A test loads its scene, then makes router_, and only then calls Touch, because the router
// carries queued touches to the stick.
class JoystickTest : public RenderFixture {
protected:
    // Each call runs one frame, so every phase is handled before the next is queued. Finger 0 is
    // used throughout, which makes successive calls parts of one touch.
    void Touch(TouchPhase phase, const Vector2& canvasOffset) {
        engine().input.QueueTouch(0, phase, ScreenPoint(canvasOffset));
        Step();
    }
    engine::Joystick& Stick() { return Get<engine::Joystick>("/Canvas/Stick"); }
    // Belongs to the derived fixture, so it is destroyed before the members of RenderFixture.
    std::unique_ptr<engine::PointerRouter> router_;
};

struct DragCase {
    const char* name;
    json fields;
    Vector2 press, drag;  // canvas units from the rect's centre
    // The value is a fraction of the base's radius and the knob is in canvas units. For a floating
    // base the knob's offset counts from the press, not from the rect's centre.
    Vector2 value, knob;  // expected Horizontal/Vertical and knob offset from the base centre
};

// GoogleTest finds this function by its name and parameter types when it prints a parameter, so a
// failure shows the case's name.
void PrintTo(const DragCase& c, std::ostream* out) {
    *out << c.name;
}

class JoystickDrags : public JoystickTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(JoystickDrags, GiveAxesWithinOneAndMoveTheKnob) {
    const DragCase& c = GetParam();
    LoadScene(StickScene(c.fields));
    router_ = std::make_unique<engine::PointerRouter>(engine());
    Touch(TouchPhase::Began, c.press);
    Touch(TouchPhase::Moved, c.drag);
    EXPECT_NEAR(Stick().Horizontal(), c.value.x, 1e-3f);
    EXPECT_NEAR(Stick().Vertical(), c.value.y, 1e-3f);
    EXPECT_NEAR(Stick().knobOffset().x, c.knob.x, 0.1f);
    EXPECT_NEAR(Stick().knobOffset().y, c.knob.y, 0.1f);

    // Letting go must bring both axes back to exactly zero, hence the equality here where the drag
    // above allows a small error.
    Touch(TouchPhase::Ended, c.drag);
    EXPECT_EQ(Stick().Horizontal(), 0);
    EXPECT_EQ(Stick().Vertical(), 0);
    EXPECT_FALSE(Stick().held());
}

// One over the square root of two: a vector with this on both axes has length one.
const float kDiagonal = 0.70710678f;

INSTANTIATE_TEST_SUITE_P(
    Table, JoystickDrags,
    ::testing::Values(
        DragCase{"HalfWayRight", json::object(), {0, 0}, {75, 0}, {0.5f, 0}, {75, 0}},
        DragCase{"DownAndLeft", json::object(), {0, 0}, {-30, -60}, {-0.2f, -0.4f}, {-30, -60}},
        DragCase{"PastTheRimIsLengthOne",
                 json::object(),
                 {0, 0},
                 {300, 300},
                 {kDiagonal, kDiagonal},
                 {150 * kDiagonal, 150 * kDiagonal}},
        DragCase{"FixedBaseStaysAtTheCentre",
                 json::object(),
                 {100, 0},
                 {100, 0},
                 {2.0f / 3, 0},
                 {100, 0}},
        DragCase{"FloatingBaseStartsUnderThePress",
                 {{"mode", "floating"}},
                 {100, 0},
                 {100, 75},
                 {0, 0.5f},
                 {0, 75}},
        DragCase{"InsideTheDeadZoneIsZero", {{"deadZone", 0.3}}, {0, 0}, {30, 0}, {0, 0}, {0, 0}},
        DragCase{"PastTheDeadZoneIsTheFullValue",
                 {{"deadZone", 0.3}},
                 {0, 0},
                 {60, 0},
                 {0.4f, 0},
                 {60, 0}},
        DragCase{"HandleRangeShortensTheKnobsTravel",
                 {{"handleRange", 0.5}},
                 {0, 0},
                 {150, 0},
                 {1, 0},
                 {75, 0}}),
    testing_support::CaseName());

TEST_F(JoystickTest, APressOutsideItsRectDoesNotTakeHold) {
    LoadScene(StickScene(json::object()));
    router_ = std::make_unique<engine::PointerRouter>(engine());
    // 700 units above the centre is screen y 580, while the rect ends at 380. The finger then
    // slides into the rect, which must not count as a press on it.
    Touch(TouchPhase::Began, {0, 700});
    Touch(TouchPhase::Moved, {0, 0});
    EXPECT_FALSE(Stick().held());
    EXPECT_EQ(Stick().Vertical(), 0);
}

TEST_F(JoystickTest, SwitchedOffItLetsGo) {
    LoadScene(StickScene(json::object()));
    router_ = std::make_unique<engine::PointerRouter>(engine());
    Touch(TouchPhase::Began, {0, 0});
    Touch(TouchPhase::Moved, {150, 0});
    // A drag right to the rim gives exactly one. This is an assertion because the checks after it
    // mean nothing unless the stick was held first.
    ASSERT_EQ(Stick().Horizontal(), 1);
    Stick().SetEnabled(false);
    // The axis is read with no Step in between, so switching off has to clear it at once. The
    // finger is still down, and its next move must not bring the stick back.
    EXPECT_EQ(Stick().Horizontal(), 0);
    Touch(TouchPhase::Moved, {0, 150});
    EXPECT_EQ(Stick().Vertical(), 0);
}

// The knob is the brightest thing on the sky: its centre is where the drag put it.
TEST_F(JoystickTest, TheDrawnKnobFollowsTheDrag) {
    LoadScene(StickScene(json::object()));
    router_ = std::make_unique<engine::PointerRouter>(engine());
    Step();
    engine::Pixels idle = Render();
    // The idle frame gives the reference colours: the knob at the centre, the base 110 units out,
    // inside its radius of 150, and the sky 250 units up, past the base but still within the rect.
    Color knob = PixelAt(idle, kStickCenter);
    Color base = PixelAt(idle, ScreenPoint({110, 0}));
    Color sky = PixelAt(idle, ScreenPoint({0, 250}));
    EXPECT_GT(knob.r, base.r + 0.1f);
    EXPECT_GT(base.r, sky.r + 0.05f);

    Touch(TouchPhase::Began, {0, 0});
    Touch(TouchPhase::Moved, {100, 0});
    engine::Pixels dragged = Render();
    EXPECT_TRUE(Near(PixelAt(dragged, ScreenPoint({100, 0})), knob));
    EXPECT_TRUE(Near(PixelAt(dragged, ScreenPoint({-50, 0})), base))
        << "the knob has left the middle";
}

TEST_F(JoystickTest, AFloatingBaseShowsOnlyWhileHeld) {
    LoadScene(StickScene({{"mode", "floating"}}));
    router_ = std::make_unique<engine::PointerRouter>(engine());
    Step();
    engine::Pixels idle = Render();
    Color sky = PixelAt(idle, {5, 5});
    // The whole rect, 300 x 300 pixels, must match the sky, so neither the base nor the knob may
    // be drawn before a press.
    EXPECT_EQ(CountDiffering(idle, ScreenPoint({-300, -300}), ScreenPoint({300, 300}), sky), 0);

    // The press is about 156 units from the rect's centre, just over the base's radius of 150. A
    // base centred on the press therefore leaves the rect's centre clear.
    Touch(TouchPhase::Began, {120, -100});
    engine::Pixels held = Render();
    EXPECT_FALSE(Near(PixelAt(held, ScreenPoint({120, -100})), sky));
    EXPECT_TRUE(Near(PixelAt(held, kStickCenter), sky)) << "the base is where the press began";
}

}  // namespace
}  // namespace render_tests
