// A session played through the window's events, recorded with --record, plays back headless
// into the same transcript.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "app/Arcade.h"
#include "app/WindowEvents.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/CanvasLayout.h"
#include "support/ScratchFolder.h"

namespace {

// The point is in window pixels with y down, cut to whole numbers because SDL's button events
// carry integers. Fields not set here stay zero.
SDL_Event MouseButton(engine::Vector2 at, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = static_cast<int>(at.x);
    event.button.y = static_cast<int>(at.y);
    return event;
}

SDL_Event MouseMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// Only the keycode is filled in; the scancode, modifiers and repeat flag stay zero.
SDL_Event Key(SDL_Keycode key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = key;
    return event;
}

// SDL gives finger positions as fractions of the window, 0 to 1, not as pixels. The fixed touch
// and finger ids make separate down, motion and up events belong to one finger.
SDL_Event Finger(Uint32 type, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = 7;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// The two numbers matter for size events only, where SDL puts the new width and height in data1
// and data2.
SDL_Event Window(SDL_WindowEventID what, int width = 0, int height = 0) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.data1 = width;
    event.window.data2 = height;
    return event;
}

// Only the precise field is set, since the whole-number one could not hold 1.5.
SDL_Event Wheel(float notches) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.preciseY = notches;
    return event;
}

std::vector<std::string> Lines(arcade::ArcadeSession& session) {
    std::vector<std::string> lines;
    for (const engine::Transcript::Line& line : session.engine().transcript.lines())
        lines.push_back(engine::Transcript::Format(line));
    return lines;
}

// Where a button of the canvas is, in the window's coordinates (y down).
engine::Vector2 WindowPointOf(arcade::ArcadeSession& session, const std::string& path) {
    // The canvases are laid out at the current screen size, so the point holds only until the next
    // resize. The flip turns a centre at y 300 on a screen 960 high into window y 660.
    engine::Engine& engine = session.engine();
    for (const engine::UIElement& element :
         engine::LayoutCanvases(*engine.activeScene(), engine.screen))
        if (element.object->Path() == path)
            return {element.center().x,
                    static_cast<float>(engine.screen.height) - element.center().y};
    // A fatal assertion cannot be used in a function that returns a value, so the failure is noted
    // and the test goes on with a dummy point.
    ADD_FAILURE() << "no " << path;
    return {0, 0};
}

TEST(RecordedWindowInput, PlaysBackHeadlessIntoTheSameTranscript) {
    // SDL_PushEvent needs the event queue, which this subsystem sets up without opening a window.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    support::ScratchFolder folder("recorded-input");
    arcade::ArcadeOptions options;
    options.scene = 1;  // the test level: pickups, boxes, hazards
    options.store = ":memory:";
    options.quiet = true;
    options.record = folder / "played.json";
    std::ostringstream out, err;
    constexpr long long kFrames = 420;

    // Kept outside the block so the lines outlive the first session and can be compared with the
    // replay's.
    std::vector<std::string> played;
    {
        arcade::ArcadeSession session(options, out, err);
        arcade::WindowEvents window(session.engine(),
                                    [&](bool shown) { session.SetAppShown(shown); });
        // Looked up before the resize at frame 180, while the menu still has its first layout; the
        // click falls on frames 5 and 6.
        engine::Vector2 play = WindowPointOf(session, "/Canvas/MainMenuView/PlayButton");
        // Events keyed by the frame they should take effect in. The pointer drifts 3 pixels
        // between press and release, and that must still count as a click.
        std::map<long long, std::vector<SDL_Event>> due = {
            {5, {MouseButton(play, true)}},
            {6,
             {MouseMotion(static_cast<int>(play.x) + 3, static_cast<int>(play.y)),
              MouseButton(play, false)}},
            {150, {Window(SDL_WINDOWEVENT_MINIMIZED)}},
            {180,
             {Window(SDL_WINDOWEVENT_RESTORED), Window(SDL_WINDOWEVENT_SIZE_CHANGED, 600, 1000)}},
            {200, {Wheel(1.5f), MouseMotion(100, 200)}},
            {210, {MouseMotion(140, 260)}},
            {300, {Key(SDLK_RIGHT, true)}},
            {320, {Key(SDLK_RIGHT, false), Key(SDLK_a, true)}},
            {340, {Key(SDLK_a, false), Finger(SDL_FINGERDOWN, 0.5f, 0.7f)}},
            {345, {Finger(SDL_FINGERMOTION, 0.6f, 0.7f)}},
            {350, {Finger(SDL_FINGERMOTION, 0.4f, 0.72f), Finger(SDL_FINGERUP, 0.4f, 0.72f)}},
        };
        while (session.framesRun() < kFrames) {
            // The key is the frame about to run: with 4 frames done, the events for frame 5 are
            // queued.
            if (auto at = due.find(session.framesRun() + 1); at != due.end()) {
                for (SDL_Event event : at->second)
                    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
            }
            // Has to come before Step, or the queued events would miss the frame they are due in.
            window.HandlePending();
            session.Step(options.frameTime);
        }
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the replay opens it.
        std::ofstream(options.record) << session.Recording().dump();
        // Taken before Finish, as in the replay below, so both lists end at the same point.
        played = Lines(session);
        session.Finish({});
    }
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    // Two transcripts lacking the same input would still be equal, so the first one is checked for
    // the inputs themselves.
    for (const char* line : {"input: click /Canvas/MainMenuView/PlayButton",
                             "input: key Right down", "input: touch 0 moved to (",
                             "input: app hidden", "input: scroll 1.5", "console: TOTAL Planks: 4"})
        EXPECT_TRUE(std::any_of(played.begin(), played.end(), [&](const std::string& l) {
            return l.find(line) != std::string::npos;
        })) << line;
    // Between frames, so at the frame they take effect in, as the keys are.
    for (const char* line : {"[   150] input: app hidden", "[   180] input: app shown",
                             "[   180] input: screen 600 x 1000", "[   300] input: key Right down"})
        EXPECT_NE(std::find(played.begin(), played.end(), line), played.end()) << line;

    // The same options serve the replay, with recording off and the saved file as the script;
    // scene and store stay as they were.
    options.record.clear();
    options.script = folder / "played.json";
    arcade::ArcadeSession replay(options, out, err);
    ASSERT_EQ(replay.scriptFrames(), kFrames);
    while (replay.framesRun() < kFrames) replay.Step(options.frameTime);
    // Formatted lines carry their frame numbers, so an input replayed one frame late fails here.
    EXPECT_EQ(Lines(replay), played);
    // Nothing resizes a window in the replay, so the width of 600 can only have come from the
    // script.
    EXPECT_EQ(replay.engine().screen.width, 600);
    replay.Finish({});
}

}  // namespace
