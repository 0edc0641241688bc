// Touches reach the top-most pressable button (a click when they end on it), else the world
// under them through the main camera.
#include <gtest/gtest.h>

#include "engine/runtime/PointerRouter.h"
#include "engine/ui/Button.h"
#include "render/RenderFixture.h"
#include "support/CaseName.h"

namespace render_tests {
namespace {

using engine::TouchPhase;

// Keeps what the pointer hooks did to its object.
class PointerProbe : public engine::Component {
public:
    // The object's name goes into the line so that a test can tell from ConsoleLines which object
    // was told, and in what order.
    void OnPointerDown() override { Log(gameObject().name + " down"); }
    void OnPointerUp() override { Log(gameObject().name + " up"); }
};

// Buttons at the screen's middle (270, 480) on a 540 x 960 screen; each click plays the
// speaker of its name, so the transcript tells which button a click reached.
json ButtonObject(const std::string& name, const Vector2& at, bool interactable = true) {
    // The rect is 150 x 100 pixels on screen. The click's target is built from the name passed in,
    // so renaming the object afterwards leaves it tied to its own speaker.
    return {{"name", name},
            {"components",
             {Rect(at, {300, 200}),
              {{"type", "Button"},
               {"interactable", interactable},
               {"onClick",
                {{{"target", "/" + name + "Speaker"},
                  {"component", "AudioSource"},
                  {"method", "Play"}}}}}}}};
}

// A root object, because the button's onClick looks for it at "/" followed by the name and
// "Speaker". A scene needs one for each button whose sound is checked.
json Speaker(const std::string& button) {
    return {{"name", button + "Speaker"},
            {"components", {{{"type", "AudioSource"}, {"clip", "click"}}}}};
}

class PointerRouterTest : public testing_support::SceneFixture {
protected:
    // The base class registers its own types first; the probe is added so that scenes can name it
    // as a component type.
    void RegisterTypes(engine::Registry& registry) override {
        SceneFixture::RegisterTypes(registry);
        registry.Register<PointerProbe>("PointerProbe");
    }

    // Queues one phase and runs a frame, so the router has handled it by the time this returns.
    void Touch(TouchPhase phase, const Vector2& point, int finger = 0) {
        engine().input.QueueTouch(finger, phase, point);
        Step();
    }
    // Press and release fall in two separate frames here; a tap inside a single frame has its own
    // test.
    void Tap(const Vector2& point) {
        Touch(TouchPhase::Began, point);
        Touch(TouchPhase::Ended, point);
    }
    // Clicks are logged by the button's path and sounds by the speaker's, so the two together show
    // which button was reached and that its onClick ran.
    std::vector<std::string> Clicks() { return Transcript("input"); }
    std::vector<std::string> Sounds() { return Transcript("sound"); }

    std::unique_ptr<engine::PointerRouter> router_;
    // Called once the scene is loaded and before the first touch. The fixture keeps the router, so
    // it goes on handling input through every Step of the test.
    void StartRouting() { router_ = std::make_unique<engine::PointerRouter>(engine()); }
};

const Vector2 kMiddle(270, 480);

TEST_F(PointerRouterTest, ATouchThatEndsOnAButtonClicksItThere) {
    LoadScene({{"objects", {Speaker("Go"), CanvasObject({ButtonObject("Go", {0, 0})})}}});
    StartRouting();
    Touch(TouchPhase::Began, kMiddle);
    EXPECT_TRUE(Get<engine::Button>("/Canvas/Go").heldByPointer());
    EXPECT_TRUE(Clicks().empty()) << "a press alone is no click";
    // A slide of 20 pixels stays on the button, which reaches 75 to each side, so it still counts
    // as a click. Comparing the whole list also shows that there was just one.
    Touch(TouchPhase::Moved, kMiddle + Vector2(20, 0));
    Touch(TouchPhase::Ended, kMiddle + Vector2(20, 0));
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"click /Canvas/Go"}));
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"/GoSpeaker click"}));
    EXPECT_FALSE(Get<engine::Button>("/Canvas/Go").heldByPointer());
}

TEST_F(PointerRouterTest, ATapPressesTheButtonItReachedEvenWhenASiblingSharesItsPath) {
    // Two buttons named alike: a tap on the lower one must not be taken to the first by path.
    json upper = ButtonObject("Upper", {0, 400});
    json lower = ButtonObject("Lower", {0, -400});
    // The names are changed after the buttons are built, so both have the path /Canvas/Twin while
    // each still plays its own speaker. The click line is the same for either, and only the sound
    // tells them apart.
    upper["name"] = lower["name"] = "Twin";
    LoadScene({{"objects", {Speaker("Upper"), Speaker("Lower"), CanvasObject({upper, lower})}}});
    StartRouting();
    // 400 canvas units down are 200 pixels, so the tap lands on the centre of the lower button.
    Tap(kMiddle - Vector2(0, 200));
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"click /Canvas/Twin"}));
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"/LowerSpeaker click"}));
}

TEST_F(PointerRouterTest, ATouchThatEndsOffTheButtonDoesNotClick) {
    LoadScene({{"objects", {Speaker("Go"), CanvasObject({ButtonObject("Go", {0, 0})})}}});
    StartRouting();
    Touch(TouchPhase::Began, kMiddle);
    Touch(TouchPhase::Moved, {10, 10});
    Touch(TouchPhase::Ended, {10, 10});
    // Nor does one that starts elsewhere and ends on it.
    Touch(TouchPhase::Began, {10, 10});
    // Both ends of a touch have to be on the button: the first touch only began there, and this
    // one only ends there.
    Touch(TouchPhase::Ended, kMiddle);
    EXPECT_TRUE(Clicks().empty());
}

// A held on-screen button (the shooter's fire button) hears the press and the release.
TEST_F(PointerRouterTest, AButtonsObjectIsToldOfThePressAndOfTheReleaseWhereverItEnds) {
    json go = ButtonObject("Go", {0, 0});
    // The probe sits on the same object as the button, so it hears the pointer hooks of the
    // button's own press.
    go["components"].push_back({{"type", "PointerProbe"}});
    LoadScene({{"objects", {Speaker("Go"), CanvasObject({go})}}});
    StartRouting();
    Touch(TouchPhase::Began, kMiddle);
    EXPECT_EQ(ConsoleLines(), (std::vector<std::string>{"Go down"}));
    // The release is far from the button, so it makes no click, but the object that took the press
    // must still hear it. Otherwise a button that acts while held would never stop.
    Touch(TouchPhase::Ended, {10, 10});
    EXPECT_EQ(ConsoleLines(), (std::vector<std::string>{"Go down", "Go up"}));
    EXPECT_TRUE(Clicks().empty());
}

TEST_F(PointerRouterTest, ATapWithinOneFrameClicks) {
    LoadScene({{"objects", {Speaker("Go"), CanvasObject({ButtonObject("Go", {0, 0})})}}});
    StartRouting();
    // Both phases are queued before a single Step, so the router has to handle every queued event
    // in order; keeping just a finger's last phase would lose the click. Finger 3 shows that it
    // need not be finger 0.
    engine().input.QueueTouch(3, TouchPhase::Began, kMiddle);
    engine().input.QueueTouch(3, TouchPhase::Ended, kMiddle);
    Step();
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"click /Canvas/Go"}));
}

struct StackCase {
    const char* name;
    json top;             // drawn over the "Under" button at the same place
    // The path below the canvas, so a button inside a group is written "Group/Over".
    const char* clicked;  // the button the tap reaches, or "" for none
};

void PrintTo(const StackCase& c, std::ostream* out) {
    *out << c.name;
}

class ButtonStacks : public PointerRouterTest, public ::testing::WithParamInterface<StackCase> {};

TEST_P(ButtonStacks, TheTopMostPressableButtonTakesTheTap) {
    const StackCase& c = GetParam();
    // The case's object is the later child of the canvas, so it is drawn over Under, and a tap at
    // the middle has to choose between the two.
    LoadScene({{"objects",
                {Speaker("Under"), Speaker("Over"),
                 CanvasObject({ButtonObject("Under", {0, 0}), c.top})}}});
    StartRouting();
    Tap(kMiddle);
    std::vector<std::string> expected;
    if (*c.clicked) expected.push_back(std::string("click /Canvas/") + c.clicked);
    EXPECT_EQ(Clicks(), expected);
}

// Wraps the child in a group whose flag decides whether the buttons below it can be pressed, while
// the child's own flag stays as it was.
json Grouped(json child, bool interactable) {
    return {{"name", "Group"},
            {"components", {{{"type", "CanvasGroup"}, {"interactable", interactable}}}},
            {"children", {std::move(child)}}};
}

// A button that cannot be pressed does not swallow the tap: it goes on to the one below, whether
// the button's own flag or its group's is off. A label is never pressable, so it lets taps through
// as well. The button at 400 units is 200 pixels to the right and spans x 395 to 545, so a tap at
// 270 misses it.
INSTANTIATE_TEST_SUITE_P(
    Table, ButtonStacks,
    ::testing::Values(
        StackCase{"ALaterButtonIsOnTop", ButtonObject("Over", {0, 0}), "Over"},
        StackCase{"ANonInteractableOneIsPassedOver", ButtonObject("Over", {0, 0}, false), "Under"},
        StackCase{"SoIsOneInANonInteractableGroup", Grouped(ButtonObject("Over", {0, 0}), false),
                  "Under"},
        StackCase{"OneInAnInteractableGroupIsNot", Grouped(ButtonObject("Over", {0, 0}), true),
                  "Group/Over"},
        StackCase{
            "ALabelOnTopDoesNotBlock",
            {{"name", "Label"},
             {"components", {Rect({0, 0}, {300, 200}), {{"type", "TextLabel"}, {"text", "GO"}}}}},
            "Under"},
        StackCase{"ButtonsElsewhereDoNotCount", ButtonObject("Over", {400, 0}), "Under"}),
    testing_support::CaseName());

// The crate has no transform of its own and the camera looks at it from 10 away, so the ray
// through the middle of the screen hits its collider. With the button, the same point is covered
// by the UI too.
json WorldScene(bool withButton) {
    std::vector<json> canvasChildren;
    if (withButton) canvasChildren.push_back(ButtonObject("Go", {0, 0}));
    return {{"objects",
             {CameraObject({0, 0, -10}),
              Speaker("Go"),
              {{"name", "Crate"},
               {"components",
                {{{"type", "BoxCollider"}, {"size", {2, 2, 2}}}, {{"type", "PointerProbe"}}}}},
              CanvasObject(canvasChildren)}}};
}

TEST_F(PointerRouterTest, APressOffTheUIReachesTheObjectUnderIt) {
    LoadScene(WorldScene(false));
    StartRouting();
    Touch(TouchPhase::Began, kMiddle);
    EXPECT_EQ(ConsoleLines(), (std::vector<std::string>{"Crate down"}));
    // The finger leaves the crate before it lifts, yet the crate gets the release, as the object
    // that was pressed and not the one under the finger at the end.
    Touch(TouchPhase::Moved, {5, 5});
    Touch(TouchPhase::Ended, {5, 5});
    EXPECT_EQ(ConsoleLines(), (std::vector<std::string>{"Crate down", "Crate up"}));
    // Beside the crate the ray hits nothing.
    Tap({20, 900});
    EXPECT_EQ(ConsoleLines().size(), 2u);
}

TEST_F(PointerRouterTest, APressOnTheUIDoesNotReachTheWorld) {
    LoadScene(WorldScene(true));
    StartRouting();
    // The tap is on the button and the crate at once. The button takes it, and the crate's probe
    // must hear neither the press nor the release.
    Tap(kMiddle);
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"click /Canvas/Go"}));
    EXPECT_TRUE(ConsoleLines().empty());
}

TEST_F(PointerRouterTest, TheMouseHoversButtons) {
    LoadScene({{"objects", {Speaker("Go"), CanvasObject({ButtonObject("Go", {0, 0})})}}});
    StartRouting();
    // Hovering needs no press: moving the mouse is enough to set it, and moving off the button
    // clears it in the next frame.
    engine().input.QueueMouseMove(kMiddle);
    Step();
    EXPECT_TRUE(Get<engine::Button>("/Canvas/Go").hoveredByPointer());
    engine().input.QueueMouseMove({5, 5});
    Step();
    EXPECT_FALSE(Get<engine::Button>("/Canvas/Go").hoveredByPointer());
}

}  // namespace
}  // namespace render_tests
