/*
 * Drives tweens through the engine's frame loop and checks where positions, colors and anchors
 * stand after a counted number of frames. Most tests start a tween on an object of the fixture's
 * scene, step frames of 1/60 s and read the target back, so 30 frames stand for half a second.
 * Handles tell whether a tween still runs, the runner's count whether it still holds any, and
 * callbacks leave their traces in locals or in log_. The last two tests leave the frame loop out
 * and advance a TweenRunner of their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "support/ExpectNear.h"
#include "support/SceneFixture.h"

namespace engine {
namespace {

using nlohmann::json;
using testing_support::ExpectNear;

class TweenTest : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        // The tests rely on these starting values. Box has no transform entry and rests at the
        // origin, Other has five units to cover on each axis to get there, Icon begins at alpha 0,
        // and Label's red, green and blue differ from one another.
        LoadScene(
            {{"objects",
              {{{"name", "Box"}},
               {{"name", "Other"}, {"transform", {{"position", {5, 5, 5}}}}},
               {{"name", "Label"},
                {"components",
                 {{{"type", "TextLabel"}, {"text", "Hi"}, {"color", {0.2, 0.4, 0.6, 1}}}}}},
               {{"name", "Icon"}, {"components", {{{"type", "Image"}, {"color", {1, 0.5, 0, 0}}}}}},
               {{"name", "Panel"},
                {"components", {{{"type", "RectTransform"}, {"anchoredPosition", {0, 0}}}}}}}}});
    }

    SceneObject& Box() { return Object("/Box"); }
    Vector3 BoxPosition() { return Box().transform().position(); }
    // Frames take 1/60 s; this steps whole seconds' worth of frames.
    void StepFrames(int frames) { Step(frames); }

    // Callbacks append here in the order they run. gtest builds a new fixture for each test, so it
    // starts out empty.
    std::vector<std::string> log_;
};

TEST_F(TweenTest, AMoveWithDelayReachesItsTargetAtDelayPlusDurationAndNotBefore) {
    int completions = 0;
    // The delay is added to the duration, so the move ends at 0.5 + 1 s, or frame 90. At frame 89
    // the linear x is about 10 * 59/60 = 9.83, under the 9.9 bound below.
    TweenHandle move =
        Tweens::Move(Box(), {10, 0, 0}, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear).OnComplete([&] {
            ++completions;
        });
    StepFrames(30);  // the delay
    ExpectNear(BoxPosition(), {0, 0, 0});
    StepFrames(30);  // halfway
    ExpectNear(BoxPosition(), {5, 0, 0}, 1e-3f);
    StepFrames(29);  // one frame short
    EXPECT_LT(BoxPosition().x, 10 - 0.1f);
    EXPECT_TRUE(move.IsActive());
    EXPECT_EQ(completions, 0);
    StepFrames(1);
    ExpectNear(BoxPosition(), {10, 0, 0}, 1e-6f);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(completions, 1);
    // Further frames would reveal a second completion.
    StepFrames(10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(engine().tweens.Count(), 0u);
}

TEST_F(TweenTest, TheStartValueIsCapturedWhenTheDelayEnds) {
    // Ten and twenty frames use up the delay, and thirty more cover half the move: 2 + (10 - 2) *
    // 0.5 = 6. A start captured when the tween was created would give 5 instead.
    Tweens::Move(Box(), {10, 0, 0}, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    StepFrames(10);
    Box().transform().SetPosition({2, 0, 0});  // moved by something else during the delay
    StepFrames(20 + 30);
    ExpectNear(BoxPosition(), {6, 0, 0}, 1e-3f);  // halfway from 2 to 10
}

TEST_F(TweenTest, TheDefaultEaseIsOutQuad) {
    // No ease is set, so halfway through the time x is 4 * 0.75 = 3; a linear move would be at 2.
    Tweens::Move(Box(), {4, 0, 0}, 1.0f);
    StepFrames(30);
    EXPECT_NEAR(BoxPosition().x, 4 * 0.75f, 1e-3f);
}

TEST_F(TweenTest, MoveByIsRelativeToWhereTheObjectIsWhenItBegins) {
    // Starting away from the origin separates an offset from a target: the end is (1, 3, 1), not
    // (0, 2, 0).
    Box().transform().SetPosition({1, 1, 1});
    Tweens::MoveBy(Box(), {0, 2, 0}, 0.5f).SetEase(Ease::Linear);
    StepFrames(30);
    ExpectNear(BoxPosition(), {1, 3, 1}, 1e-5f);
}

TEST_F(TweenTest, RotateByTurnsAllTheWayAroundItsOwnAxes) {
    // A full turn begins and ends in the same orientation, so blending between those two rotations
    // would show no motion. The checks at a quarter and a half prove that the angle itself runs
    // from 0 to 360: forward goes from +z to +x, then to -z.
    Tweens::RotateBy(Box(), {0, 360, 0}, 1.0f).SetEase(Ease::Linear);
    StepFrames(15);
    ExpectNear(Box().transform().forward(), {1, 0, 0}, 1e-3f);
    StepFrames(15);
    ExpectNear(Box().transform().forward(), {0, 0, -1}, 1e-3f);
    StepFrames(30);
    ExpectNear(Box().transform().forward(), {0, 0, 1}, 1e-4f);
}

TEST_F(TweenTest, RotateByAddsToTheCurrentRotation) {
    // 90 degrees already there plus 90 more make 180, which points forward at -z. Fifteen frames
    // are the whole 0.25 s.
    Box().transform().SetEulerAngles({0, 90, 0});
    Tweens::RotateBy(Box(), {0, 90, 0}, 0.25f);
    StepFrames(15);
    ExpectNear(Box().transform().forward(), {0, 0, -1}, 1e-4f);
}

TEST_F(TweenTest, ScaleChangesTheLocalScale) {
    // The single factor applies to all three axes, and halfway from 1 to 3 is 2.
    Tweens::Scale(Box(), 3.0f, 0.5f).SetEase(Ease::Linear);
    StepFrames(15);
    ExpectNear(Box().transform().localScale(), {2, 2, 2}, 1e-3f);
    StepFrames(15);
    ExpectNear(Box().transform().localScale(), {3, 3, 3}, 1e-6f);
}

TEST_F(TweenTest, FadeChangesOnlyTheAlphaOfText) {
    auto& label = Get<TextLabel>("/Label");
    Tweens::Fade(label, 0, 1.0f).SetEase(Ease::Linear);
    StepFrames(30);
    EXPECT_NEAR(label.color.a, 0.5f, 1e-3f);
    // A fade may write alpha alone, so the other channels must match their loaded values even in
    // the middle of it.
    EXPECT_FLOAT_EQ(label.color.r, 0.2f);
    EXPECT_FLOAT_EQ(label.color.g, 0.4f);
    EXPECT_FLOAT_EQ(label.color.b, 0.6f);
    StepFrames(30);
    EXPECT_EQ(label.color, (Color{0.2f, 0.4f, 0.6f, 0}));
}

TEST_F(TweenTest, FadeInAnImageFromItsCurrentAlpha) {
    auto& icon = Get<Image>("/Icon");
    Tweens::Fade(icon, 1, 0.5f).SetEase(Ease::Linear);
    StepFrames(15);
    EXPECT_NEAR(icon.color.a, 0.5f, 1e-3f);
    StepFrames(15);
    EXPECT_EQ(icon.color, (Color{1, 0.5f, 0, 1}));
}

// Spring peaks at about 1.084, so fading from 0 to 1 without a clamp would push alpha past 1.
// Every frame is sampled because the overshoot is gone again by the end.
TEST_F(TweenTest, AFadeWithAnOvershootingEaseKeepsAlphaWithinRange) {
    auto& icon = Get<Image>("/Icon");
    float highest = 0;
    Tweens::Fade(icon, 1, 1.0f).SetEase(Ease::Spring);
    for (int i = 0; i < 60; ++i) {
        Step();
        highest = std::max(highest, icon.color.a);
    }
    EXPECT_FLOAT_EQ(highest, 1);
}

TEST_F(TweenTest, AnchorMoveMovesARectTransform) {
    auto& rect = Get<RectTransform>("/Panel");
    Tweens::AnchorMove(rect, {100, -50}, 0.5f).SetEase(Ease::Linear);
    StepFrames(15);
    EXPECT_NEAR(rect.anchoredPosition.x, 50, 1e-3f);
    EXPECT_NEAR(rect.anchoredPosition.y, -25, 1e-3f);
    StepFrames(15);
    EXPECT_EQ(rect.anchoredPosition, Vector2(100, -50));
}

// Positions are not clamped as alpha is: the same peak carries x to about 10.84 before frame 60
// brings it back to 10.
TEST_F(TweenTest, ASpringMoveOvershootsAndLandsOnTheTarget) {
    Tweens::Move(Box(), {10, 0, 0}, 1.0f).SetEase(Ease::Spring);
    float farthest = 0;
    for (int i = 0; i < 60; ++i) {
        Step();
        farthest = std::max(farthest, BoxPosition().x);
    }
    EXPECT_GT(farthest, 10.5f);
    ExpectNear(BoxPosition(), {10, 0, 0}, 1e-5f);
}

TEST_F(TweenTest, ASequencePlaysItsStepsInOrderWithCallbacks) {
    // Tags each event with the frame count, so the log proves when a callback ran as well as in
    // which order.
    auto at = [&](const std::string& what) {
        log_.push_back(what + "@" + std::to_string(engine().time.frameCount));
    };
    // The first move takes 30 frames, the interval 15 and the second move 30, which adds up to 75.
    // Callbacks take no time, so each shares the frame in which the step before it ended.
    Tweens::Sequence(Box())
        .Append(Tweens::Move(Box(), {1, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
            at("moved");
        }))
        .AppendCallback([&] { at("callback"); })
        .AppendInterval(0.25f)
        .Append(Tweens::MoveBy(Box(), {0, 1, 0}, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { at("lifted"); })
        .OnComplete([&] { at("done"); });
    StepFrames(1);
    EXPECT_EQ(engine().tweens.Count(), 1u);  // the moves run only inside the sequence
    StepFrames(29);
    EXPECT_EQ(log_, (std::vector<std::string>{"moved@30", "callback@30"}));
    ExpectNear(BoxPosition(), {1, 0, 0}, 1e-5f);
    StepFrames(15);  // the interval
    ExpectNear(BoxPosition(), {1, 0, 0}, 1e-5f);
    StepFrames(15);
    ExpectNear(BoxPosition(), {1, 0.5f, 0}, 1e-3f);  // the second move began where the first ended
    StepFrames(15);
    EXPECT_EQ(log_, (std::vector<std::string>{"moved@30", "callback@30", "lifted@75", "done@75"}));
    ExpectNear(BoxPosition(), {1, 1, 0}, 1e-5f);
    EXPECT_EQ(engine().tweens.Count(), 0u);
}

TEST_F(TweenTest, ALongFramePlaysSeveralStepsInOrder) {
    Tweens::Sequence(Box())
        .AppendCallback([&] { log_.push_back("a"); })
        .Append(Tweens::Move(Box(), {1, 0, 0}, 0.1f).OnComplete([&] { log_.push_back("moved"); }))
        .AppendCallback([&] { log_.push_back("b"); })
        .AppendInterval(0.1f)
        .AppendCallback([&] { log_.push_back("c"); });
    // One frame of a whole second covers the 0.1 s move and the 0.1 s interval. Time left over
    // from a finished step has to carry into the next, or the later entries would wait for another
    // frame.
    engine().Frame(1.0f);
    EXPECT_EQ(log_, (std::vector<std::string>{"a", "moved", "b", "c"}));
}

TEST_F(TweenTest, ASequenceCanBeDelayedAndNested) {
    // Created on its own and then appended, inner follows the outer sequence's clock. Left to
    // itself it would fire at frame 15; here it starts after the outer delay and fires at frame
    // 30.
    SequenceHandle inner = Tweens::Sequence(Box()).AppendInterval(0.25f).AppendCallback(
        [&] { log_.push_back("inner"); });
    Tweens::Sequence(Box())
        .SetDelay(0.25f)
        .AppendCallback([&] { log_.push_back("outer"); })
        .Append(inner)
        .AppendCallback([&] { log_.push_back("after"); });
    StepFrames(14);
    EXPECT_TRUE(log_.empty());
    StepFrames(1);
    EXPECT_EQ(log_, (std::vector<std::string>{"outer"}));
    StepFrames(15);
    EXPECT_EQ(log_, (std::vector<std::string>{"outer", "inner", "after"}));
}

// A kill leaves the object where it is, with neither a jump to the target nor a return to the
// start, hence the zero tolerance on the position. Tweens of other objects go on to their end.
TEST_F(TweenTest, KillingATargetStopsItsTweensWithoutCompletion) {
    bool completed = false;
    TweenHandle move = Tweens::Move(Box(), {10, 0, 0}, 1.0f).OnComplete([&] { completed = true; });
    TweenHandle other = Tweens::Move(Object("/Other"), {0, 0, 0}, 0.5f);
    StepFrames(15);
    Vector3 stopped = BoxPosition();
    Tweens::Kill(Box());
    EXPECT_FALSE(move.IsActive());
    StepFrames(60);
    EXPECT_FALSE(completed);
    ExpectNear(BoxPosition(), stopped, 0);
    EXPECT_FALSE(other.IsActive());
    ExpectNear(Object("/Other").transform().position(), {0, 0, 0});  // the other one finished
}

// Killing an object reaches past the tweens started on it directly. The fade was started on its
// TextLabel, and the sequence is owned by Other and merely contains a step that moves Label, yet
// that one step ends the whole sequence.
TEST_F(TweenTest, KillingAnObjectStopsTheTweensOfItsComponentsAndItsSequences) {
    auto& label = Get<TextLabel>("/Label");
    bool called = false;
    TweenHandle fade = Tweens::Fade(label, 0, 1.0f);
    SequenceHandle sequence = Tweens::Sequence(Object("/Other"))
                                  .Append(Tweens::Move(Object("/Label"), {1, 0, 0}, 0.5f))
                                  .AppendCallback([&] { called = true; });
    StepFrames(10);
    Tweens::Kill(Object("/Label"));
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(sequence.IsActive());
    StepFrames(60);
    EXPECT_FALSE(called);
}

// It does not work the other way round: killing a component leaves a move of the object that holds
// it running.
TEST_F(TweenTest, KillingAComponentStopsOnlyItsOwnTweens) {
    auto& label = Get<TextLabel>("/Label");
    TweenHandle fade = Tweens::Fade(label, 0, 1.0f);
    TweenHandle move = Tweens::Move(Object("/Label"), {1, 0, 0}, 1.0f);
    Tweens::Kill(label);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_TRUE(move.IsActive());
}

// Both moves share a target, so this shows that a handle picks out one tween. The other one runs
// its 30 frames and finishes by itself.
TEST_F(TweenTest, AHandleKillsItsOwnTween) {
    bool completed = false;
    TweenHandle move = Tweens::Move(Box(), {10, 0, 0}, 0.5f).OnComplete([&] { completed = true; });
    TweenHandle other = Tweens::Move(Box(), {10, 0, 0}, 0.5f);
    StepFrames(5);
    move.Kill();
    StepFrames(60);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(other.IsActive());
    TweenHandle().Kill();  // an empty handle does nothing
}

TEST_F(TweenTest, ARemovedTargetEndsItsTweensQuietly) {
    bool completed = false;
    bool called = false;
    Tweens::Move(Box(), {10, 0, 0}, 0.5f).OnComplete([&] { completed = true; });
    Tweens::Fade(Get<TextLabel>("/Label"), 0, 0.5f).OnComplete([&] { completed = true; });
    // A sequence owned by another object that animates a removed one ends too, callbacks and all.
    SequenceHandle sequence = Tweens::Sequence(Object("/Other"))
                                  .AppendInterval(0.25f)
                                  .Append(Tweens::MoveBy(Box(), {0, 1, 0}, 0.5f))
                                  .AppendCallback([&] { called = true; })
                                  .OnComplete([&] { called = true; });
    StepFrames(5);
    // After five frames the move and the fade are under way, while the sequence is still in its
    // interval and has not begun its step on Box. All of them must end with neither a completion
    // nor an error.
    scene().Destroy(Box());
    scene().Destroy(Object("/Label"));
    StepFrames(60);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(called);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(engine().tweens.Count(), 0u);
    EXPECT_EQ(engine().errorCount(), 0);
}

TEST_F(TweenTest, ARemovedSequenceOwnerEndsItQuietly) {
    bool called = false;
    // No step here touches an object, so ownership alone ties the sequence to Other.
    Tweens::Sequence(Object("/Other")).AppendInterval(0.5f).AppendCallback([&] { called = true; });
    StepFrames(5);
    scene().Destroy(Object("/Other"));
    StepFrames(60);
    EXPECT_FALSE(called);
    EXPECT_EQ(engine().tweens.Count(), 0u);
}

TEST_F(TweenTest, YoyoLoopsPlayBackAndForth) {
    int completions = 0;
    // Two yoyo loops are one pass out and one back at 30 frames each, so the object ends where it
    // started. Completion waits for both passes.
    Tweens::Move(Box(), {4, 0, 0}, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { ++completions; });
    StepFrames(30);
    ExpectNear(BoxPosition(), {4, 0, 0}, 1e-3f);
    StepFrames(15);
    ExpectNear(BoxPosition(), {2, 0, 0}, 1e-3f);
    EXPECT_EQ(completions, 0);
    StepFrames(15);
    ExpectNear(BoxPosition(), {0, 0, 0}, 1e-6f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, RestartLoopsStartOverAndCompleteOnce) {
    int completions = 0;
    // Three cycles of 30 frames end at frame 90. Each restarts from the captured start, so frame
    // 45 is halfway through the second one, and frame 89 is one short of the end.
    TweenHandle move =
        Tweens::Move(Box(), {4, 0, 0}, 0.5f).SetEase(Ease::Linear).SetLoops(3).OnComplete([&] {
            ++completions;
        });
    StepFrames(45);
    ExpectNear(BoxPosition(), {2, 0, 0}, 1e-3f);  // halfway through the second cycle
    StepFrames(44);
    EXPECT_TRUE(move.IsActive());
    StepFrames(1);
    ExpectNear(BoxPosition(), {4, 0, 0}, 1e-6f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilled) {
    // A loop count of -1 sets no end: after 600 frames, or twenty turns, the tween still runs
    // until it is killed.
    TweenHandle spin = Tweens::RotateBy(Box(), {0, 360, 0}, 0.5f).SetLoops(-1);
    StepFrames(600);
    EXPECT_TRUE(spin.IsActive());
    Tweens::Kill(Box());
    EXPECT_FALSE(spin.IsActive());
}

TEST_F(TweenTest, ALoopingSequenceReplaysItsSteps) {
    int beats = 0;
    int completions = 0;
    // A cycle lasts 15 frames, so the beats fall on frames 15, 30 and 45, and the sequence
    // completes once, with the last of them.
    Tweens::Sequence(Box())
        .AppendInterval(0.25f)
        .AppendCallback([&] { ++beats; })
        .SetLoops(3)
        .OnComplete([&] { ++completions; });
    StepFrames(30);
    EXPECT_EQ(beats, 2);
    StepFrames(15);
    EXPECT_EQ(beats, 3);
    EXPECT_EQ(completions, 1);
    StepFrames(60);
    EXPECT_EQ(beats, 3);
}

TEST_F(TweenTest, TweensRunInScaledTime) {
    Tweens::Move(Box(), {1, 0, 0}, 0.5f).SetEase(Ease::Linear);
    // A time scale of 0 holds the tween in place without ending it. At 0.5, thirty frames are
    // worth 0.25 s, which is half of this move.
    engine().time.timeScale = 0;
    StepFrames(60);
    ExpectNear(BoxPosition(), {0, 0, 0});
    engine().time.timeScale = 0.5f;
    StepFrames(30);
    ExpectNear(BoxPosition(), {0.5f, 0, 0}, 1e-3f);
}

TEST_F(TweenTest, AFailingCallbackIsReportedAndTheFrameGoesOn) {
    // The exception must not escape the frame. It is counted once and reported with the kind of
    // tween and the path of its target, and the tween on Other still reaches its end.
    Tweens::Move(Box(), {1, 0, 0}, 0.1f).OnComplete([] { throw MissingReferenceError("gone"); });
    TweenHandle other = Tweens::Move(Object("/Other"), {0, 0, 0}, 0.5f);
    StepFrames(30);
    EXPECT_EQ(engine().errorCount(), 1);
    EXPECT_EQ(Transcript("error"), (std::vector<std::string>{"Move tween on /Box: gone"}));
    EXPECT_FALSE(other.IsActive());
    ExpectNear(Object("/Other").transform().position(), {0, 0, 0});
}

TEST_F(TweenTest, ASceneLoadEndsEveryTween) {
    TweenHandle move = Tweens::Move(Box(), {1, 0, 0}, 1.0f);
    engine().scenes.LoadNow(0);
    // No frame runs between the load and these checks, so the runner has to be emptied by the load
    // itself. The handle outlives its tween and answers false.
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(engine().tweens.Count(), 0u);
    Step();
}

TEST_F(TweenTest, TheRunnerInterfaceStillWorksOnItsOwn) {
    // This runner gets its time straight from Advance. The apply callback receives eased progress
    // and not a position, so half of one second under a linear ease gives 0.5, and the tween is
    // dropped once 1 has been applied.
    TweenRunner runner;
    std::vector<float> applied;
    bool begun = false;
    runner
        .Add(
            Box(), 1.0f, [&] { begun = true; }, [&](float t) { applied.push_back(t); })
        .SetEase(Ease::Linear);
    EXPECT_EQ(runner.Count(), 1u);
    runner.Advance(0.5f);
    EXPECT_TRUE(begun);
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_FLOAT_EQ(applied[0], 0.5f);
    runner.Advance(0.5f);
    EXPECT_FLOAT_EQ(applied.back(), 1.0f);
    EXPECT_EQ(runner.Count(), 0u);

    // Kill and Clear both take effect without another Advance, and a tween may have no begin
    // callback.
    TweenHandle again = runner.Add(Box(), 1.0f, nullptr, [](float) {});
    runner.Kill(Box());
    EXPECT_FALSE(again.IsActive());
    TweenHandle cleared = runner.Add(Box(), 1.0f, nullptr, [](float) {});
    runner.Clear();
    EXPECT_FALSE(cleared.IsActive());
    EXPECT_EQ(runner.Count(), 0u);
}

TEST_F(TweenTest, WithoutAnErrorSinkTheRunnerLetsErrorsThrough) {
    TweenRunner runner;
    // A duration of 0 makes the tween apply on the first Advance. The error reaches the caller
    // because this runner has no sink, but the tween is still removed, so it does not throw again
    // on a later Advance.
    runner.Add(Box(), 0, nullptr, [](float) { throw std::runtime_error("boom"); });
    EXPECT_THROW(runner.Advance(0.1f), std::runtime_error);
    EXPECT_EQ(runner.Count(), 0u);
}

}  // namespace
}  // namespace engine
