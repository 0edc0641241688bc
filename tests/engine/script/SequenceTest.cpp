// Timed sequences (waits in scaled time and frames, ending with their object or a scene load)
// and delayed calls by method name.

#include <gtest/gtest.h>

#include "engine/script/TimedSequence.h"
#include "support/Recorder.h"

namespace testing_support {
namespace {

using nlohmann::json;

// Logs when the coroutine frame goes away, so a test can see a sequence really ended.
struct EndMarker {
    std::string name;
    // The marker is a local of the coroutine, so this runs when the body finishes and also when a
    // suspended coroutine is destroyed. A line with "ended" but no "done" therefore means the
    // sequence was cut short.
    ~EndMarker() { HookLog().push_back(name + " ended"); }
};

// Offers one sequence for each kind of wait, one that fails, and a method to call by name. They
// report through the log, so a test can compare what ran and in which order.
class Sequencer : public engine::Component {
public:
    int fired = 0;

    engine::TimedSequence WaitSeconds(double seconds) {
        EndMarker marker{"seconds"};
        HookLog().push_back("seconds begin");
        co_await engine::Seconds{seconds};
        HookLog().push_back("seconds done");
    }
    // Waits before it logs, so nothing appears in the frame that starts it. The last line and the
    // end marker share a frame: with 2 frames, the second step logs "frame 2" and "frames ended".
    engine::TimedSequence CountFrames(int frames) {
        EndMarker marker{"frames"};
        for (int i = 1; i <= frames; ++i) {
            co_await engine::NextFrame();
            HookLog().push_back("frame " + std::to_string(i));
        }
    }
    // Must be set before WaitUntilHidden starts, because the condition dereferences it on each
    // check.
    engine::Ref<engine::SceneObject> watched;
    engine::TimedSequence WaitUntilHidden() {
        EndMarker marker{"until"};
        // The condition captures this and reads the reference anew each time. If the watched
        // object is removed, the access throws inside the check, which one of the tests relies on.
        co_await engine::Until{[this] { return !watched->activeSelf(); }};
        HookLog().push_back("until done");
    }
    engine::TimedSequence Throws() {
        // Suspends first, so the throw happens when a later frame resumes the sequence and not
        // inside StartSequence.
        co_await engine::NextFrame();
        throw engine::MissingReferenceError("gone");
    }
    void Fire() {
        ++fired;
        HookLog().push_back("fired");
    }
};

class SequenceTest : public RecorderFixture {
protected:
    void RegisterTypes(engine::Registry& registry) override {
        RecorderFixture::RegisterTypes(registry);
        // Invoke looks methods up by this registered name. "Nope" is not registered, which the
        // unknown method test uses.
        registry.Register<Sequencer>("Sequencer").Method("Fire", &Sequencer::Fire);
    }
    void SetUp() override {
        RecorderFixture::SetUp();
        json scene = {{"objects",
                       {{{"name", "Runner"}, {"components", {{{"type", "Sequencer"}}}}},
                        {{"name", "Other"}}}}};
        // The same scene twice gives a valid index 1 to load, with a Runner in it as well.
        LoadScenes({scene, scene});
        Step();
    }
    // Looks the component up on each call, so no pointer is kept across a removal or a scene load.
    Sequencer& runner() { return Get<Sequencer>("/Runner"); }
};

// The log already holds "seconds begin" before any frame has run. The waits are 0.9 s, short of
// 1.0 s, and then 0.15 s more, which makes 1.05 s.
TEST_F(SequenceTest, RunsAtOnceUntilItsFirstWaitThenWaitsScaledSeconds) {
    runner().StartSequence(runner().WaitSeconds(1.0));
    EXPECT_EQ(HookLog(), std::vector<std::string>{"seconds begin"});
    StepSeconds(0.9f);
    EXPECT_EQ(LogIndex("seconds done"), -1);
    StepSeconds(0.15f);
    EXPECT_EQ(HookLog(),
              (std::vector<std::string>{"seconds begin", "seconds done", "seconds ended"}));
    EXPECT_EQ(engine().sequences.Count(), 0u);
}

// Three frames at time scale 0 finish the frame count, while the 0.1 s wait gains nothing. At half
// speed, 0.15 s gives 0.075 s, still too short, and 0.1 s more brings it to 0.125 s.
TEST_F(SequenceTest, TimeScaleZeroHoldsSecondsButNotNextFrame) {
    engine().time.timeScale = 0;
    runner().StartSequence(runner().WaitSeconds(0.1));
    runner().StartSequence(runner().CountFrames(3));
    Step(3);
    StepSeconds(2.0f);
    EXPECT_EQ(LogIndex("seconds done"), -1);
    EXPECT_EQ(LogCount("frame 3"), 1);

    engine().time.timeScale = 0.5f;
    StepSeconds(0.15f);  // 0.075 s of game time
    EXPECT_EQ(LogIndex("seconds done"), -1);
    StepSeconds(0.1f);  // 0.125 s of game time
    EXPECT_NE(LogIndex("seconds done"), -1);
}

TEST_F(SequenceTest, NextFrameResumesOncePerFrame) {
    runner().StartSequence(runner().CountFrames(2));
    EXPECT_TRUE(HookLog().empty());
    Step();
    EXPECT_EQ(HookLog(), std::vector<std::string>{"frame 1"});
    Step();
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"frame 1", "frame 2", "frames ended"}));
}

TEST_F(SequenceTest, EndsWhenItsObjectIsRemoved) {
    runner().StartSequence(runner().CountFrames(100));
    // Still waiting when the object goes, so its end marker appears without "seconds done".
    runner().StartSequence(runner().WaitSeconds(0.05));
    Step();
    scene().Destroy(Object("/Runner"));
    EXPECT_EQ(LogCount("frames ended"), 0);  // not before the end of the frame
    Step();
    EXPECT_EQ(LogCount("frame 2"), 1);  // it still ran in the frame of the removal
    EXPECT_EQ(LogCount("frames ended"), 1);
    EXPECT_EQ(LogCount("seconds ended"), 1);
    EXPECT_EQ(LogCount("seconds done"), 0);
    EXPECT_EQ(engine().sequences.Count(), 0u);
    // Further frames must not resume a sequence whose object is gone.
    Step(5);
    EXPECT_EQ(LogCount("frame 3"), 0);
}

TEST_F(SequenceTest, SceneLoadEndsThemAll) {
    runner().StartSequence(runner().CountFrames(100));
    runner().StartSequence(runner().WaitSeconds(0.5));
    Step();
    // Asked for between frames. The next step still resumes the old sequences once, hence "frame
    // 2", and then replaces the scene.
    engine().scenes.LoadScene(1);
    Step();
    EXPECT_EQ(LogCount("frame 2"), 1);
    EXPECT_EQ(LogCount("frames ended"), 1);
    EXPECT_EQ(LogCount("seconds ended"), 1);
    EXPECT_EQ(scene().buildIndex(), 1);
    EXPECT_EQ(engine().sequences.Count(), 0u);
    // Longer than the 0.5 s wait, so a sequence that had survived the load would show up here.
    StepSeconds(1.0f);
    EXPECT_EQ(LogCount("frame 3"), 0);
    EXPECT_EQ(LogCount("seconds done"), 0);
}

TEST_F(SequenceTest, ErrorInASequenceIsReportedAndEndsOnlyThatSequence) {
    runner().StartSequence(runner().Throws());
    runner().StartSequence(runner().CountFrames(2));
    Step(2);
    std::vector<std::string> errors = Transcript("error");
    ASSERT_EQ(errors.size(), 1u);
    // The report names the component type, the object's path and the text of the exception.
    EXPECT_NE(errors[0].find("Sequencer sequence on /Runner: gone"), std::string::npos)
        << errors[0];
    // The other sequence reached its second frame, so the failure did not stop the frame's
    // remaining work.
    EXPECT_EQ(LogCount("frame 2"), 1);
}

TEST_F(SequenceTest, UntilIsCheckedOncePerFrame) {
    runner().watched = &Object("/Other");
    runner().StartSequence(runner().WaitUntilHidden());
    Step(3);
    EXPECT_EQ(LogIndex("until done"), -1);
    // The change itself does not resume the sequence; the check in the next step finds the
    // condition true.
    Object("/Other").SetActive(false);
    Step();
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"until done", "until ended"}));
}

TEST_F(SequenceTest, ErrorInAnUntilConditionIsReportedAndEndsOnlyThatSequence) {
    runner().watched = &Object("/Other");
    runner().StartSequence(runner().WaitUntilHidden());
    runner().StartSequence(runner().CountFrames(3));
    // Other stays readable until the end of the first of the three frames. A later check then
    // throws, and the single error shows that the sequence is not checked again after failing.
    scene().Destroy(Object("/Other"));
    Step(3);
    std::vector<std::string> errors = Transcript("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Sequencer sequence on /Runner"), std::string::npos) << errors[0];
    EXPECT_EQ(LogCount("until ended"), 1);
    EXPECT_EQ(LogCount("until done"), 0);
    EXPECT_EQ(LogCount("frame 3"), 1);
}

// Game time runs to 0.45 s, stands still for the 1.0 s at time scale 0, and passes 0.5 s with the
// last 0.1 s. The final second shows that the call is made once and does not repeat.
TEST_F(SequenceTest, InvokeCallsAMethodByNameAfterAGameTimeDelay) {
    runner().Invoke("Fire", 0.5f);
    StepSeconds(0.45f);
    EXPECT_EQ(runner().fired, 0);
    engine().time.timeScale = 0;
    StepSeconds(1.0f);
    EXPECT_EQ(runner().fired, 0);
    engine().time.timeScale = 1;
    StepSeconds(0.1f);
    EXPECT_EQ(runner().fired, 1);
    StepSeconds(1.0f);
    EXPECT_EQ(runner().fired, 1);
}

TEST_F(SequenceTest, InvokeOfAnUnknownMethodIsReportedAndARemovedTargetIsNotCalled) {
    runner().Invoke("Nope", 0.1f);
    // Reported at the call itself, before any frame has run, so a wrong name does not wait for its
    // delay.
    ASSERT_EQ(Transcript("error").size(), 1u);
    EXPECT_NE(Transcript("error")[0].find("Nope"), std::string::npos);

    runner().Invoke("Fire", 0.1f);
    scene().Destroy(Object("/Runner"));
    StepSeconds(0.5f);
    EXPECT_EQ(LogCount("fired"), 0);
    // Still the one error from the unknown name: a call whose target is gone is dropped without a
    // report.
    EXPECT_EQ(Transcript("error").size(), 1u);
}

}  // namespace
}  // namespace testing_support
