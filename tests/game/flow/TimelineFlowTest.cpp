/*
 * Checks how GameManager switches timelines and shifts the camera's height, and how DemoScript
 * switches timelines by key. The fixture loads the runner scene first and then gives its manager
 * three inactive objects as timelines, so Active() shows exactly which ones a call has switched
 * on.
 */
#include <gtest/gtest.h>

#include "engine/camera/VirtualCamera.h"
#include "game/GameFixture.h"
#include "game/flow/DemoScript.h"
#include "game/flow/GameManager.h"

using game::GameManager;

namespace {

class TimelineFlowTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        LoadRunner();
        // Taken after LoadRunner, since the manager comes with that scene.
        gm = GameManager::instance.Get();
        for (int i = 0; i < 3; ++i) {
            engine::SceneObject& t = scene().CreateObject("Timeline" + std::to_string(i));
            t.SetActive(false);
            gm->timelines.emplace_back(t);
        }
    }
    std::vector<bool> Active() {
        std::vector<bool> active;
        for (const auto& t : gm->timelines) active.push_back(t->activeSelf());
        return active;
    }
    GameManager* gm = nullptr;
};

// With 0 and 2 on and the index at 1, the reset has to switch two off and one on. The indices -1
// and 3 lie outside the three entries and leave everything as it was, so a bad index does not
// switch off the active timeline.
TEST_F(TimelineFlowTest, ResettingSwitchesOnOnlyTheLastActiveTimeline) {
    gm->ResetTimelinesToLastActive();  // -1: nothing
    EXPECT_EQ(Active(), (std::vector<bool>{false, false, false}));
    gm->ActivateTimeline(0);
    gm->ActivateTimeline(2);
    EXPECT_EQ(gm->lastActiveTimelineIndex, -1);  // by number it only switches on
    gm->lastActiveTimelineIndex = 1;
    gm->ResetTimelinesToLastActive();
    EXPECT_EQ(Active(), (std::vector<bool>{false, true, false}));
    gm->lastActiveTimelineIndex = 3;
    gm->ResetTimelinesToLastActive();
    EXPECT_EQ(Active(), (std::vector<bool>{false, true, false}));
}

TEST_F(TimelineFlowTest, TheCameraOffsetsMoveOnlyTheFramingHeight) {
    engine::SceneObject& rig = scene().CreateObject("Rig");
    auto& vcam = rig.AddComponent<engine::VirtualCamera>();
    // Three different values, so that a change to x or z would show.
    vcam.followOffset = {1, 2, 3};
    gm->vcam = vcam;
    gm->camOffsetY = 9;
    gm->camDeOffsetY = 4;
    gm->OffsetCamera();
    EXPECT_EQ(vcam.followOffset, engine::Vector3(1, 9, 3));
    gm->FixedOffsetCamera(6);
    EXPECT_EQ(vcam.followOffset.y, 6);
    gm->StartSequence(gm->WaitAtStartForCameraEffectFinish(1));
    // The height changes as soon as the sequence is started, before any frame has run.
    EXPECT_EQ(vcam.followOffset.y, 10);
    gm->StartSequence(gm->WaitAtStartForCameraEffects(0.5f));
    StepSeconds(0.6f);
    EXPECT_TRUE(ConsoleHas("Got Camera, lets try switching"));
    EXPECT_EQ(vcam.priority, 0);
    EXPECT_TRUE(gm->finishedCamEffect);
    // 1.1 seconds in all, past both the 0.5 and the 1 second wait. The height is then
    // camDeOffsetY.
    StepSeconds(0.5f);
    EXPECT_TRUE(ConsoleHas("Got Camera effects, lets try deoffsetting back!"));
    EXPECT_EQ(vcam.followOffset, engine::Vector3(1, 4, 3));
}

TEST_F(TimelineFlowTest, TheDemoKeysSwitchOnEntriesOneToSevenAndNeverEntryZero) {
    auto& demo = scene().CreateObject("Demo").AddComponent<game::DemoScript>();
    // The same objects as the manager's, so Active() also shows what the keys do.
    demo.timelines = gm->timelines;
    Step();
    engine().input.QueueKey("Space", true);
    Step();
    EXPECT_EQ(Active(), (std::vector<bool>{false, true, false}));
    engine().input.QueueKey("3", true);
    // Space is still held in this frame. The count of two messages, one for Space and one for "3",
    // shows that a held key does not act again.
    engine().input.QueueKey("8", true);  // no entry 7 here: nothing
    Step();
    EXPECT_EQ(Active(), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(ConsoleCount("Timeline active"), 2);
}

}  // namespace
