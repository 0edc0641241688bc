// SDL's events as the game sees them: keys and axes, the mouse as a touch, fingers, the
// wheel, a click through to a button's listener, resizing, hiding and closing the window.
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/WindowEvents.h"
#include "engine/runtime/PointerRouter.h"
#include "game/GameTypes.h"
#include "support/CaseName.h"
#include "support/SceneFixture.h"

namespace {

using engine::TouchPhase;
using engine::Vector2;
using nlohmann::json;

// Builds SDL events by hand, sends them through SDL's own queue into WindowEvents and checks what
// the engine's input, screen and time then report. Start or LoadMode has to come first, because
// the event handler is made for an engine with a scene. Each Feed is exactly one frame, so pressed
// and released states, which last a single frame, must be checked before the next Feed. An empty
// Feed lets a frame pass with no new events.
class WindowEventsTest : public testing_support::SceneFixture {
protected:
    // Only SDL's event subsystem is started; the tests open no window of their own.
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    // Pushes the events through SDL's queue, as the window loop gets them, then runs a frame.
    void Feed(std::initializer_list<SDL_Event> events) {
        // The loop copies each event because SDL_PushEvent takes a pointer to non-const and the
        // list's elements are const. It returns 1 when the event was queued, 0 when a filter
        // dropped it and a negative number on error.
        for (SDL_Event event : events) ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        // The whole queue is handled before the frame runs, so the events of one Feed arrive
        // together in the same frame.
        events_->HandlePending();
        Step();
    }
    // The default scene is an object with one key and an empty list: nlohmann's json reads a
    // braced list of string-and-value pairs as an object, not as an array.
    void Start(const json& scene = {{"objects", json::array()}}) {
        LoadScene(scene);
        events_ = std::make_unique<arcade::WindowEvents>(engine());
    }
    const engine::Input& input() { return engine().input; }

    // Null until Start or the test itself makes it, and Feed uses it without a check.
    std::unique_ptr<arcade::WindowEvents> events_;
};

// Zeroing the event also leaves its repeat count at 0, so SDL's meaning is a fresh press and not a
// held key repeating.
SDL_Event Key(SDL_Keycode key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = key;
    return event;
}

// The position is in window pixels, counted from the top left corner.
SDL_Event MouseButton(int x, int y, bool down, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// The relative fields xrel and yrel stay 0, so the movement the tests see can only come from
// comparing one position with the last.
SDL_Event MouseMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// SDL gives finger positions as fractions of the window, from 0 to 1. The touch device is the same
// for all of them, so the finger id alone tells them apart.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// For a size change data1 and data2 carry the new width and height; the other window events here
// leave them 0.
SDL_Event WindowEvent(SDL_WindowEventID what, int data1 = 0, int data2 = 0) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.data1 = data1;
    event.window.data2 = data2;
    return event;
}

class KeyNames : public WindowEventsTest,
                 public ::testing::WithParamInterface<std::pair<SDL_Keycode, const char*>> {};

// In the frame of the press the key counts as both just pressed and held; in the frame of the
// release it is just released and no longer held.
TEST_P(KeyNames, ArriveAsTheGameNamesThem) {
    const auto& [key, name] = GetParam();
    Start();
    Feed({Key(key, true)});
    EXPECT_TRUE(input().GetKeyDown(name)) << name;
    EXPECT_TRUE(input().GetKey(name));
    Feed({Key(key, false)});
    EXPECT_TRUE(input().GetKeyUp(name)) << name;
    EXPECT_FALSE(input().GetKey(name));
}

INSTANTIATE_TEST_SUITE_P(Table, KeyNames,
                         ::testing::Values(std::pair{SDLK_LEFT, "Left"},
                                           std::pair{SDLK_RIGHT, "Right"}, std::pair{SDLK_UP, "Up"},
                                           std::pair{SDLK_DOWN, "Down"},
                                           std::pair{SDLK_SPACE, "Space"}, std::pair{SDLK_r, "R"},
                                           std::pair{SDLK_q, "Q"}, std::pair{SDLK_a, "A"},
                                           std::pair{SDLK_z, "Z"}, std::pair{SDLK_0, "0"},
                                           std::pair{SDLK_9, "9"}, std::pair{SDLK_LALT, "LeftAlt"},
                                           std::pair{SDLK_LCTRL, "LeftControl"}),
                         [](const auto& info) { return "Key" + std::string(info.param.second); });

// Keys held down together, and the two axis values they should add up to.
struct AxisCase {
    const char* name;
    std::vector<SDL_Keycode> held;
    float horizontal, vertical;
};

class KeyAxes : public WindowEventsTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(KeyAxes, ComeFromTheArrowsAndWASD) {
    Start();
    // Feed takes an initializer list, which cannot be built from a vector at run time. The keys
    // are therefore pushed one by one, and the empty Feed below handles them all in one frame.
    for (SDL_Keycode key : GetParam().held) {
        SDL_Event down = Key(key, true);
        SDL_PushEvent(&down);
    }
    Feed({});
    EXPECT_EQ(input().GetAxis("Horizontal"), GetParam().horizontal);
    EXPECT_EQ(input().GetAxis("Vertical"), GetParam().vertical);
}

// Opposite keys cancel: Left and Right give -1 + 1 = 0. Two keys for the same direction do not add
// up: Right and D together still give 1, not 2.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyAxes,
    ::testing::Values(AxisCase{"NoKey", {}, 0, 0}, AxisCase{"Right", {SDLK_RIGHT}, 1, 0},
                      AxisCase{"A", {SDLK_a}, -1, 0}, AxisCase{"UpAndD", {SDLK_UP, SDLK_d}, 1, 1},
                      AxisCase{"S", {SDLK_s}, 0, -1},
                      AxisCase{"LeftAndRight", {SDLK_LEFT, SDLK_RIGHT}, 0, 0},
                      AxisCase{"RightDAndDown", {SDLK_RIGHT, SDLK_d, SDLK_DOWN}, 1, -1}),
    testing_support::CaseName());

// The scripted 0.5 stays in force over both frames. With Left held the sum is 0.5 - 1 = -0.5; with
// Right it would be 1.5 and is limited to 1.
TEST_F(WindowEventsTest, AScriptedAxisAddsToTheKeysWithinOne) {
    Start();
    engine().input.QueueAxis("Horizontal", 0.5f);
    Feed({Key(SDLK_LEFT, true)});
    EXPECT_FLOAT_EQ(input().GetAxis("Horizontal"), -0.5f);
    Feed({Key(SDLK_LEFT, false), Key(SDLK_RIGHT, true)});
    EXPECT_FLOAT_EQ(input().GetAxis("Horizontal"), 1);
}

TEST_F(WindowEventsTest, SpaceIsTheJumpButton) {
    Start();
    Feed({Key(SDLK_SPACE, true)});
    EXPECT_TRUE(input().GetButtonDown("Jump"));
    // A frame without events keeps the button held but ends its "just pressed" state.
    Feed({});
    EXPECT_TRUE(input().GetButton("Jump"));
    EXPECT_FALSE(input().GetButtonDown("Jump"));
    Feed({Key(SDLK_SPACE, false)});
    EXPECT_TRUE(input().GetButtonUp("Jump"));
    EXPECT_FALSE(input().GetButton("Fire1"));
}

TEST_F(WindowEventsTest, TheLeftMouseButtonIsATouchThroughItsPhases) {
    Start();
    // Window y runs down from the top; screen y runs up from the bottom of 960.
    Feed({MouseButton(100, 200, true)});
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Began);
    // 960 - 200 = 760.
    EXPECT_EQ(input().GetTouch(0).position, Vector2(100, 760));
    EXPECT_TRUE(input().GetMouseButtonDown(0));
    EXPECT_EQ(input().mousePosition(), engine::Vector3(100, 760, 0));

    Feed({});
    // A held button with no movement still counts as a touch in each frame.
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Stationary);
    Feed({MouseMotion(130, 180)});
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Moved);
    // The pointer went from x 100 to 130 and from window y 200 to 180. Up in the window is up on
    // screen, so the change is (+30, +20).
    EXPECT_EQ(input().GetTouch(0).deltaPosition, Vector2(30, 20));
    Feed({MouseButton(130, 180, false)});
    // The touch is still listed in the frame of the release, which is where a game can see it end.
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(input().GetMouseButtonUp(0));
    Feed({MouseMotion(10, 10)});
    EXPECT_EQ(input().touchCount(), 0) << "moving without the button is no touch";

    // The right button is only a mouse button.
    Feed({MouseButton(50, 50, true, SDL_BUTTON_RIGHT)});
    // Input numbers the buttons 0 for left and 1 for right.
    EXPECT_TRUE(input().GetMouseButtonDown(1));
    EXPECT_EQ(input().touchCount(), 0);
}

// SDL's ids, such as 77 and 91, can be any numbers; the game gets small ones counted from 0.
TEST_F(WindowEventsTest, FingersAreTouchesWithTheLowestFreeIds) {
    Start();
    Feed({Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f), Finger(SDL_FINGERDOWN, 91, 0.1f, 0.9f)});
    ASSERT_EQ(input().touchCount(), 2);
    EXPECT_EQ(input().GetTouch(0).fingerId, 0);
    // On the 540 by 960 screen x is 0.5 * 540 = 270. The fraction for y runs down from the top, so
    // it is (1 - 0.25) * 960 = 720.
    EXPECT_EQ(input().GetTouch(0).position, Vector2(270, 720));
    EXPECT_EQ(input().GetTouch(1).fingerId, 1);
    EXPECT_EQ(input().GetTouch(1).phase, TouchPhase::Began);

    Feed({Finger(SDL_FINGERMOTION, 77, 0.6f, 0.25f), Finger(SDL_FINGERUP, 91, 0.1f, 0.9f)});
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input().GetTouch(1).phase, TouchPhase::Ended);
    // Finger 91 ended in the frame before, so its id 1 is free by now. Finger 77 keeps id 0 and,
    // with no event of its own, is stationary.
    Feed({Finger(SDL_FINGERDOWN, 12, 0.2f, 0.2f)});
    ASSERT_EQ(input().touchCount(), 2);
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input().GetTouch(1).fingerId, 1) << "the freed id is given again";
}

TEST_F(WindowEventsTest, MouseMovementAndTheWheelAreAxes) {
    Start();
    Feed({MouseMotion(100, 100)});
    EXPECT_EQ(input().GetAxis("Mouse X"), 0) << "where the pointer first shows is no movement";
    Feed({MouseMotion(150, 80)});
    // The axis is a tenth of the pixels moved: 50 to the right gives 5, and 20 up gives 2.
    EXPECT_FLOAT_EQ(input().GetAxis("Mouse X"), 5);
    EXPECT_FLOAT_EQ(input().GetAxis("Mouse Y"), 2);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // Both the whole and the precise amount are set, as they are in a real wheel event, so the two
    // agree.
    wheel.wheel.y = 2;
    wheel.wheel.preciseY = 2;
    Feed({wheel});
    EXPECT_FLOAT_EQ(input().GetAxis("Mouse ScrollWheel"), 0.2f);
    // No motion came in this frame, so the axis falls back to 0 and does not keep the last
    // movement.
    EXPECT_FLOAT_EQ(input().GetAxis("Mouse X"), 0);
    Feed({});
    EXPECT_FLOAT_EQ(input().GetAxis("Mouse ScrollWheel"), 0);
}

// The whole way of a click: SDL event, touch, router, button and then the bound call, which shows
// as a sound line.
TEST_F(WindowEventsTest, AMouseClickOnAButtonReachesItsListener) {
    Start(json::parse(R"({"objects": [
        {"name": "Speaker", "components": [{"type": "AudioSource", "clip": "beep"}]},
        {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1080, 1920]}], "children": [
            {"name": "Go", "components": [
                {"type": "RectTransform", "anchoredPosition": [0, -400], "sizeDelta": [400, 200]},
                {"type": "Button",
                 "onClick": [{"target": "/Speaker", "component": "AudioSource", "method": "Play"}]}]}]}]})"));
    // The screen is half the canvas's reference size, so the button's middle, (540, 960 - 400) in
    // canvas units, lands at (270, 280).
    engine::PointerRouter router(engine());
    // The button's middle is (270, 280) on screen, 680 down from the window's top.
    Feed({MouseMotion(270, 680), MouseButton(270, 680, true)});
    // The press alone must not fire the listener; the click comes with the release.
    EXPECT_TRUE(Transcript("sound").empty());
    // A release two pixels off still counts, as it is on the same button, which is 200 by 100
    // pixels on screen.
    Feed({MouseButton(272, 682, false)});
    EXPECT_EQ(Transcript("input"), (std::vector<std::string>{"click /Canvas/Go"}));
    EXPECT_EQ(Transcript("sound"), (std::vector<std::string>{"/Speaker beep"}));
}

TEST_F(WindowEventsTest, TheScreenFollowsTheWindowsSize) {
    Start();
    Feed({WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 720, 1280)});
    EXPECT_EQ(engine().screen.width, 720);
    EXPECT_EQ(engine().screen.height, 1280);
    Feed({MouseButton(0, 0, true)});
    // The top of the window is now 1280, so the flip of y uses the new height. The old one would
    // have given 960.
    EXPECT_EQ(input().GetTouch(0).position, Vector2(0, 1280));
}

TEST_F(WindowEventsTest, ClosingTheWindowAsksToStop) {
    Start();
    Feed({});
    // An ordinary frame must not ask for a stop, or the check after the close event would prove
    // nothing.
    EXPECT_FALSE(events_->closeRequested());
    Feed({WindowEvent(SDL_WINDOWEVENT_CLOSE)});
    EXPECT_TRUE(events_->closeRequested());
}

// Escape raises the same request as closing the window and is kept from the input, so no game can
// react to it as a key.
TEST_F(WindowEventsTest, EscapeClosesTheWindowAndReachesNoGame) {
    Start();
    Feed({Key(SDLK_ESCAPE, true)});
    EXPECT_TRUE(events_->closeRequested());
    EXPECT_FALSE(input().GetKey("Escape"));
}

// Adds the game's own component types to the engine's, because this test loads a shipped mode in
// place of a bare engine scene.
class HidingTheWindow : public WindowEventsTest {
protected:
    void RegisterTypes(engine::Registry& registry) override {
        SceneFixture::RegisterTypes(registry);
        game::RegisterGameTypes(registry);
    }
};

TEST_F(HidingTheWindow, PausesTheShippedGameUntilItIsShownAgain) {
    LoadMode(std::filesystem::path(ARCADE_ASSETS_DIR) / "runner");
    // LoadMode takes the place of Start here, so the event handler has to be made by hand, after
    // the mode is loaded.
    events_ = std::make_unique<arcade::WindowEvents>(engine());
    Feed({});
    // The game must be running first; a time scale already at 0 would make the pause check
    // meaningless.
    ASSERT_EQ(engine().time.timeScale, 1);
    Feed({WindowEvent(SDL_WINDOWEVENT_MINIMIZED)});
    EXPECT_EQ(engine().time.timeScale, 0);
    // Hiding a window that is already minimised changes nothing further, and the first event that
    // brings it back is enough to resume.
    Feed({WindowEvent(SDL_WINDOWEVENT_HIDDEN)});
    Feed({WindowEvent(SDL_WINDOWEVENT_RESTORED)});
    EXPECT_EQ(engine().time.timeScale, 1);
    Feed({WindowEvent(SDL_WINDOWEVENT_SHOWN)});
    // Four window events leave only two lines: the second of each pair finds the state already
    // reached and reports nothing.
    EXPECT_EQ(Transcript("input"), (std::vector<std::string>{"app hidden", "app shown"}));
}

}  // namespace
