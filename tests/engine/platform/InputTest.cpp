// Key and button edges hold for exactly one frame; touches go began → stationary → moved → ended.

#include <gtest/gtest.h>

#include "engine/platform/Input.h"
#include "support/Recorder.h"

namespace testing_support {
namespace {

using engine::Input;
using engine::TouchPhase;
using engine::Vector2;

// Puts the three answers for a key into one value, so a single comparison also catches a flag that
// is wrongly set. In {true, true, false} the key is held and was pressed in this frame.
struct KeyState {
    bool held, down, up;
    bool operator==(const KeyState&) const = default;
};

KeyState Key(const Input& input, const std::string& key) {
    return {input.GetKey(key), input.GetKeyDown(key), input.GetKeyUp(key)};
}

TEST(InputTest, KeyDownAndUpHoldForExactlyOneFrame) {
    Input input;
    input.BeginFrame();
    EXPECT_EQ(Key(input, "Space"), (KeyState{false, false, false}));

    input.QueueKey("Space", true);
    EXPECT_EQ(Key(input, "Space"), (KeyState{false, false, false}));  // applied at the frame start
    input.BeginFrame();
    EXPECT_EQ(Key(input, "Space"), (KeyState{true, true, false}));
    // With nothing queued, a new frame clears the down edge but keeps the key held.
    input.BeginFrame();
    EXPECT_EQ(Key(input, "Space"), (KeyState{true, false, false}));
    input.QueueKey("Space", true);  // a repeat while held is not a new press
    input.BeginFrame();
    EXPECT_EQ(Key(input, "Space"), (KeyState{true, false, false}));

    // In the frame of the release the key already reads as not held, while its up edge is set.
    input.QueueKey("Space", false);
    input.BeginFrame();
    EXPECT_EQ(Key(input, "Space"), (KeyState{false, false, true}));
    input.BeginFrame();
    EXPECT_EQ(Key(input, "Space"), (KeyState{false, false, false}));

    // Down and up within one frame: both edges show for that frame.
    input.QueueKey("A", true);
    // The held flag takes the last queued state, false, while both edges are kept. Code that asks
    // only GetKey would miss such a quick tap.
    input.QueueKey("A", false);
    input.BeginFrame();
    EXPECT_EQ(Key(input, "A"), (KeyState{false, true, true}));
    input.BeginFrame();
    EXPECT_EQ(Key(input, "A"), (KeyState{false, false, false}));
}

TEST(InputTest, MouseButtonEdgesHoldForOneFrame) {
    Input input;
    input.QueueMouseButton(0, true);
    input.QueueMouseMove({5, 6});
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_EQ(input.mousePosition(), engine::Vector3(5, 6, 0));
    input.QueueMouseButton(0, false);
    input.BeginFrame();
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));
    input.BeginFrame();
    EXPECT_FALSE(input.GetMouseButtonUp(0));
}

TEST(InputTest, TouchGoesBeganStationaryMovedEndedThenIsGone) {
    Input input;
    // Finger 3 is read back at index 0: events are queued by finger id, but GetTouch takes a
    // position in the current list, below touchCount.
    input.QueueTouch(3, TouchPhase::Began, {10, 10});
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).fingerId, 3);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(10, 10));

    // A finger that is down but sends no event stays in the list as Stationary, with a zero delta.
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(0, 0));

    // Two moves in one frame merge: the last position wins, and the delta runs from the previous
    // frame's position, (16, 8) - (10, 10) = (6, -2), not just from the move before it.
    input.QueueTouch(3, TouchPhase::Moved, {14, 7});
    input.QueueTouch(3, TouchPhase::Moved, {16, 8});
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(16, 8));
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(6, -2));

    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(0, 0));

    // An ended touch stays listed for one more frame, so the game can see the lift. Its delta
    // still counts the final movement, from y 8 to y 9.
    input.QueueTouch(3, TouchPhase::Ended, {16, 9});
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(0, 1));

    input.BeginFrame();
    EXPECT_EQ(input.touchCount(), 0);
}

// If the move replaced the Began phase, a game waiting for Began would never see this touch start.
// Only the position moves on, to (2, 0).
TEST(InputTest, ATouchThatBeganAndMovedInOneFrameStillReadsBegan) {
    Input input;
    input.QueueTouch(0, TouchPhase::Began, {0, 0});
    input.QueueTouch(0, TouchPhase::Moved, {2, 0});
    input.QueueTouch(1, TouchPhase::Began, {50, 50});
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(2, 0));
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
}

// The first touch holds the screen until it ends, and a touch hides the mouse meanwhile.
TEST(InputTest, PrimaryPointerIsTheFirstTouchElseTheHeldMouse) {
    Input input;
    input.QueueMouseMove({5, 6});
    input.BeginFrame();
    // The mouse position is known here, but without a held button there is no pointer.
    EXPECT_FALSE(input.PrimaryPointer());

    input.QueueMouseButton(0, true);
    input.BeginFrame();
    EXPECT_EQ(input.PrimaryPointer(), Vector2(5, 6));

    // Both fingers begin in the same frame; the one queued first becomes the pointer and takes
    // over from the mouse, whose button is still held.
    input.QueueTouch(3, TouchPhase::Began, {40, 50});
    input.QueueTouch(4, TouchPhase::Began, {70, 80});
    input.BeginFrame();
    EXPECT_EQ(input.PrimaryPointer(), Vector2(40, 50));
    input.QueueTouch(3, TouchPhase::Ended, {41, 50});
    input.BeginFrame();
    EXPECT_FALSE(input.PrimaryPointer());  // the ending touch still counts, and it has let go
    input.BeginFrame();
    // Finger 3 has left the list, which makes finger 4 the first touch.
    EXPECT_EQ(input.PrimaryPointer(), Vector2(70, 80));
    // A canceled touch behaves like an ended one and also gives one frame without a pointer.
    input.QueueTouch(4, TouchPhase::Canceled, {70, 80});
    input.BeginFrame();
    EXPECT_FALSE(input.PrimaryPointer());
    input.BeginFrame();
    // The mouse button was never released, so its position shows again once the last touch is
    // gone.
    EXPECT_EQ(input.PrimaryPointer(), Vector2(5, 6));
}

// The screen's hold begins and ends once, whether a finger or the mouse holds it; a second
// finger left when the first lifts is a new hold.
TEST(InputTest, PrimaryPointerDownAndUpMarkTheFramesTheHoldBeginsAndEnds) {
    Input input;
    // Events queued before a call belong to the frame that the call starts; the pair holds that
    // frame's down and up edges.
    auto frame = [&] {
        input.BeginFrame();
        return std::pair{input.PrimaryPointerDown(), input.PrimaryPointerUp()};
    };
    using Edges = std::pair<bool, bool>;
    input.QueueMouseButton(0, true);
    EXPECT_EQ(frame(), Edges(true, false));
    input.QueueTouch(1, TouchPhase::Began, {4, 4});  // the finger takes over the held screen
    EXPECT_EQ(frame(), Edges(false, false));
    // Letting go of the mouse under a finger is no edge, as the screen remains held.
    input.QueueMouseButton(0, false);
    EXPECT_EQ(frame(), Edges(false, false));
    // A further finger makes no new press while the first one holds.
    input.QueueTouch(2, TouchPhase::Began, {9, 9});
    EXPECT_EQ(frame(), Edges(false, false));
    input.QueueTouch(1, TouchPhase::Ended, {4, 4});
    EXPECT_EQ(frame(), Edges(false, true));
    EXPECT_EQ(frame(), Edges(true, false));  // the second finger
    input.QueueTouch(2, TouchPhase::Canceled, {9, 9});
    EXPECT_EQ(frame(), Edges(false, true));
    // The mouse was released earlier, so unlike in the test above nothing takes over the screen
    // here.
    EXPECT_EQ(frame(), Edges(false, false));
}

// Counts the frames in which the game sees the key go down, in Update and in FixedUpdate.
class KeyWatcher : public engine::Component {
public:
    int updateDowns = 0, fixedDowns = 0, heldFrames = 0;
    void Update() override {
        if (engine().input.GetKeyDown("Jump")) ++updateDowns;
        if (engine().input.GetKey("Jump")) ++heldFrames;
    }
    // Counted apart from Update, because fixed steps need not run once per frame.
    void FixedUpdate() override {
        if (engine().input.GetKeyDown("Jump")) ++fixedDowns;
    }
};

class EngineInputTest : public RecorderFixture {
protected:
    void RegisterTypes(engine::Registry& registry) override {
        RecorderFixture::RegisterTypes(registry);
        registry.Register<KeyWatcher>("KeyWatcher");
    }
};

TEST_F(EngineInputTest, AKeyPressIsSeenInOneFrameOfTheGame) {
    LoadScene({{"objects", {{{"name", "Watcher"}, {"components", {{{"type", "KeyWatcher"}}}}}}}});
    Step(3);
    // Queued between steps, so the press applies from the first of the next five frames and the
    // release from the first frame after them. That gives 5 held frames and one down edge.
    engine().input.QueueKey("Jump", true);
    Step(5);
    engine().input.QueueKey("Jump", false);
    Step(5);
    KeyWatcher& watcher = Get<KeyWatcher>("/Watcher");
    EXPECT_EQ(watcher.updateDowns, 1);
    EXPECT_EQ(watcher.heldFrames, 5);
    // An upper bound only: the press's frame may run no fixed step, but two fixed steps must not
    // both see the press.
    EXPECT_LE(watcher.fixedDowns, 1);
}

}  // namespace
}  // namespace testing_support
