#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "game/economy/UIManager.h"
#include "game/level/AnyVolumeTrigger.h"
#include "game/level/BridgeTrigger.h"
#include "game/level/TriggerScene.h"
#include "game/level/VolumeTrigger.h"

namespace level_test {
namespace {

using runner_test::At;
using runner_test::Node;
using runner_test::Vec;
using State = game::Player::PlayerStateType;

// The default box is 1 high and centred on y = 0, so it spans -0.5 to 0.5, which the falling candy
// test depends on.
json Volume(int mission) {
    return TriggerBox("Volume", {50, 0, 0},
                      {{{"type", "VolumeTrigger"},
                        {"missionType", mission},
                        {"OnVolumeEnterEvent", Ring("/EnterBell")},
                        {"OnVolumeExitEvent", Ring("/ExitBell")}}});
}

// Carries no mission, so only its bells and its console lines can show that it answered.
json AnyVolume() {
    return TriggerBox("AnyVolume", {60, 0, 0},
                      {{{"type", "AnyVolumeTrigger"},
                        {"OnVolumeEnterEvent", Ring("/EnterBell")},
                        {"OnVolumeExitEvent", Ring("/ExitBell")}}});
}

// Hidden until the runner walks onto it.
json Bridge(int mission, const engine::Vector3& at = {70, 0, 0}) {
    return TriggerBox("Bridge", at,
                      {{{"type", "MeshRenderer"}, {"enabled", false}},
                       {{"type", "BridgeTrigger"},
                        {"missionType", mission},
                        {"OnVolumeEnterEvent", Ring("/EnterBell")},
                        {"OnVolumeExitEvent", Ring("/ExitBell")}}},
                      {3, 1, 2});
}

// Bells and sounds count one start per frame, so contacts come a frame apart.
class VolumeTriggersTest : public TriggerFixture {
protected:
    game::VolumeTrigger& volume() { return Get<game::VolumeTrigger>("/Volume"); }
    game::BridgeTrigger& bridge() { return Get<game::BridgeTrigger>("/Bridge"); }
    bool BridgeShown() { return Get<engine::MeshRenderer>("/Bridge").enabled(); }
    // Through the runner's bridge: in and out again.
    void WalkOver(engine::Collider& walker) {
        // No frame passes between the two contacts, so callers check mission counts here and not
        // the bells.
        bridge().OnTriggerEnter(walker);
        bridge().OnTriggerExit(walker);
    }
};

// A candy falls through the volume under gravity: only its leaving counts.
TEST_F(VolumeTriggersTest, CandyFallingThroughReportsMissionZeroWhenItLeaves) {
    json candy =
        At(Node("Candy", {{{"type", "SphereCollider"}, {"radius", 0.25}}, {{"type", "Rigidbody"}}}),
           {50, 3, 0});
    candy["tag"] = "candy";
    LoadTriggers({Volume(0), candy});
    while (Object("/Candy").transform().position().y > 0) Step();
    // The candy's centre is now at or just below 0, inside the box, so it has entered without
    // ringing or reporting.
    EXPECT_EQ(PlayCount("/EnterBell"), 0);
    EXPECT_EQ(Cleared(0), 0);

    StepSeconds(1);
    // With a radius of 0.25 the candy is clear of the box once its centre is below -0.75, so at -1
    // it must have left.
    ASSERT_LT(Object("/Candy").transform().position().y, -1);
    // Leaving rings the event named for entering; the exit event stays silent.
    EXPECT_EQ(PlayCount("/EnterBell"), 1);
    EXPECT_EQ(PlayCount("/ExitBell"), 0);
    EXPECT_EQ(Cleared(0), 1);
    EXPECT_TRUE(ConsoleHas("Remaining tasks in mission: 19"));
}

TEST_F(VolumeTriggersTest, OnlyObjectsTaggedCandyAreCounted) {
    LoadTriggers({Volume(0)});
    // The tag match is exact and case-sensitive: "Candy" with a capital does not count.
    for (const char* tag : {"Candy", "Player", "Untagged"})
        volume().OnTriggerExit(Thing("Sweet", tag));
    EXPECT_EQ(PlayCount("/EnterBell"), 0);
    EXPECT_EQ(Cleared(0), 0);
}

TEST_F(VolumeTriggersTest, SomeMissionZeroReportsFloatAPraiseWithThePickupSound) {
    LoadTriggers({Volume(0)});
    // Raised from 20 so that 200 reports cannot finish the mission part way through the loop.
    game::GameManager::instance->remainingTasks[0] = 1000;
    for (int i = 0; i < 200; ++i) {
        volume().OnTriggerExit(Thing("Sweet", "candy"));
        Step();
    }
    EXPECT_EQ(Cleared(0), 200);
    EXPECT_EQ(PlayCount("/EnterBell"), 200);
    long praised = ConsoleCount("ShowFeedbackTextGeneric called");
    // Praise comes with some reports but not with all, so the count is held strictly between the
    // two ends, and the pickup sound must match it one for one.
    EXPECT_GT(praised, 0);
    EXPECT_LT(praised, 200);
    EXPECT_EQ(SfxPlays(0), praised);
}

TEST_F(VolumeTriggersTest, CandyInAnotherMissionsVolumeRingsButNeverReportsOrPraises) {
    LoadTriggers({Volume(3)});
    // Well above mission 3's cost of 5, so a lack of planks cannot be what keeps the count at 0.
    game::UIManager::instance->planksTotal = 100;
    for (int i = 0; i < 200; ++i) {
        volume().OnTriggerExit(Thing("Sweet", "candy"));
        Step();
    }
    EXPECT_EQ(PlayCount("/EnterBell"), 200);
    for (int mission : {0, 1, 2, 3}) EXPECT_EQ(Cleared(mission), 0) << mission;
    EXPECT_EQ(ConsoleCount("ShowFeedbackTextGeneric called"), 0);
    EXPECT_EQ(SfxPlays(0), 0);
}

TEST_F(VolumeTriggersTest, AnyVolumeAnswersTheObjectNamedPlayerBothWays) {
    LoadTriggers({AnyVolume()});
    auto& any = Get<game::AnyVolumeTrigger>("/AnyVolume");
    // Named "Player" but left untagged, which shows that the name decides and not the tag.
    engine::Collider& walker = Thing("Player", "Untagged");
    any.OnTriggerEnter(walker);
    EXPECT_EQ(PlayCount("/EnterBell"), 1);
    EXPECT_EQ(PlayCount("/ExitBell"), 0);
    any.OnTriggerExit(walker);
    EXPECT_EQ(PlayCount("/ExitBell"), 1);
    // Entering and leaving write the same line, hence two. The name and the state label run
    // together without a space.
    EXPECT_EQ(ConsoleCount("Any-VolumeTrigger collided with: PlayerPlayer State: WALKING"), 2);
}

TEST_F(VolumeTriggersTest, BridgeShowsItselfAndTheRunnerJogsWhileOnIt) {
    LoadTriggers({Bridge(1)});
    EXPECT_FALSE(BridgeShown());
    engine::Collider& walker = Thing("Player", "Untagged");

    bridge().OnTriggerEnter(walker);
    EXPECT_TRUE(BridgeShown());
    EXPECT_EQ(player().state, State::JOGBOX);
    EXPECT_TRUE(Get<engine::Animator>("/Player").GetBool("JogBox"));
    EXPECT_EQ(PlayCount("/EnterBell"), 1);
    // The line already says JOGBOX, so the state changes before the message is written.
    EXPECT_TRUE(ConsoleHas("BridgeTrigger collided with: PlayerPlayer State: JOGBOX"));

    bridge().OnTriggerExit(walker);
    // Leaving does not hide the bridge again; only the runner's state and the animator flag go
    // back.
    EXPECT_TRUE(BridgeShown());
    EXPECT_EQ(player().state, State::WALKING);
    EXPECT_FALSE(Get<engine::Animator>("/Player").GetBool("JogBox"));
    EXPECT_EQ(PlayCount("/ExitBell"), 1);
    // The exit line begins with a different prefix from the enter line, which lets the console
    // tell the two contacts apart.
    EXPECT_TRUE(ConsoleHas("VolumeTrigger collided with: PlayerPlayer State: WALKING"));
}

// Each walk onto the bridge adds one more report, so walks 1, 2 and 3 report 1 + 2 + 3 times.
TEST_F(VolumeTriggersTest, WalkingOntoABridgeThreeTimesReportsItsMissionSixTimes) {
    LoadTriggers({Bridge(1)});
    engine::Collider& walker = Thing("Player", "Untagged");
    std::vector<int> cleared;
    for (int walk = 0; walk < 3; ++walk) {
        WalkOver(walker);
        cleared.push_back(Cleared(1));
    }
    // Running totals: 1, then 1 + 2 = 3, then 3 + 3 = 6, still well within the mission's 20 tasks.
    EXPECT_EQ(cleared, (std::vector<int>{1, 3, 6}));
    // Listeners pile up, one for each walk, and none is removed on leaving.
    EXPECT_EQ(bridge().OnVolumeTrigger.Count(), 3u);
}

// The first walk is refused, as 3 planks do not cover the cost of 5, yet it still leaves its
// listener behind. The second walk therefore reports twice, which is why the count goes from 0
// straight to 2.
TEST_F(VolumeTriggersTest, BridgeSpendsNoPlanksAndCountsOnlyOnceTheWalletCoversTheCost) {
    LoadTriggers({Bridge(3)});
    game::UIManager& wallet = *game::UIManager::instance;
    ASSERT_EQ(wallet.planksTotal, 3);
    engine::Collider& walker = Thing("Player", "Untagged");
    WalkOver(walker);
    EXPECT_EQ(Cleared(3), 0);
    EXPECT_FALSE(game::GameManager::instance->GetMissionStatus());

    // 3 + 2 = 5 equals the cost exactly, which is enough. The total is still 5 after the walk, so
    // nothing was paid.
    wallet.AddPlanksToInGameView(2);
    WalkOver(walker);
    EXPECT_EQ(Cleared(3), 2);
    EXPECT_EQ(wallet.planksTotal, 5);
}

// The runner's kinematic body walks through the bridge's volume.
TEST_F(VolumeTriggersTest, RunnerWalkingAcrossABridgeThroughPhysics) {
    // Kinematic and without gravity, so only the Translate calls below move the runner, while the
    // collider still sets off the trigger.
    json body = {{{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}},
                 {{"type", "BoxCollider"}, {"size", Vec({1, 2, 1})}}};
    // The bridge is 2 deep around z = 8 and the runner 1 deep, so they overlap from about z = 6.5
    // to 9.5; stopping at 14 leaves the runner well past it.
    LoadTriggers({Bridge(1, {1, 0, 8})}, body);
    engine::Transform& runner = Object("/Player").transform();
    State onBridge = State::IDLE;
    while (runner.position().z < 14) {
        runner.Translate({0, 0, 0.1f});
        Step();
        // Steps of 0.1 rarely land on exactly 8, so a window of 0.05 either side picks the frame
        // nearest the middle. If none matched, onBridge would stay IDLE and the test would fail.
        if (std::abs(runner.position().z - 8) < 0.05f) onBridge = player().state;
    }
    EXPECT_EQ(onBridge, State::JOGBOX);
    EXPECT_EQ(player().state, State::WALKING);
    EXPECT_TRUE(BridgeShown());
    EXPECT_EQ(Cleared(1), 1);
    EXPECT_EQ(PlayCount("/EnterBell"), 1);
    EXPECT_EQ(PlayCount("/ExitBell"), 1);
}

}  // namespace
}  // namespace level_test
