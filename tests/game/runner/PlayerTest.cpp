/*
 * Drives game::Player inside a loaded runner level and checks what each action leaves behind. A
 * test loads the level first, with overrides for player fields where it needs them, then calls
 * player methods or sets the player's public flags. Stepping frames, seconds or physics lets the
 * player react to those flags. Results are read back from the player's fields, the animator's
 * parameters, sound play counts, the console and the scene tree.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/VirtualCamera.h"
#include "game/economy/UIManager.h"
#include "game/flow/AudioManager.h"
#include "game/flow/Score.h"
#include "game/runner/Player.h"
#include "game/runner/RunnerScene.h"
#include "support/CaseName.h"

namespace runner_test {
namespace {

using State = game::Player::PlayerStateType;

class PlayerTest : public RunnerFixture {};

// `result` is kept apart from `requested` because some requests end in IDLE instead of the state
// asked for.
struct StateCase {
    State requested;
    State result;
    json parameters;
};

class ChangePlayerStateTest : public PlayerTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(ChangePlayerStateTest, SetsTheStateAndOnlyItsOwnParameters) {
    LoadLevel({{"state", static_cast<int>(State::IDLE)}});
    player().ChangePlayerState(GetParam().requested);
    EXPECT_EQ(player().state, GetParam().result);
    // The whole parameter set is compared, so a parameter set by mistake for another state fails
    // the case too.
    EXPECT_EQ(anim().ParametersAsJson(), GetParam().parameters);
}

// WALKING also clears JogBox, while the other states write a single parameter. FLAIR and WAVEDANCE
// leave the player in IDLE with no parameter written; as the level starts in IDLE, these cases
// can't tell a refused request from a switch to IDLE.
INSTANTIATE_TEST_SUITE_P(
    States, ChangePlayerStateTest,
    ::testing::Values(
        StateCase{State::WALKING, State::WALKING, {{"isWalking", true}, {"JogBox", false}}},
        StateCase{State::IDLE, State::IDLE, {{"isWalking", false}}},
        StateCase{State::JOGBOX, State::JOGBOX, {{"JogBox", true}}},
        StateCase{State::THROW, State::THROW, {{"Throw", true}}},
        StateCase{State::DEATH, State::DEATH, {{"Death", {{"trigger", true}, {"count", 1}}}}},
        StateCase{State::FLAIR, State::IDLE, json::object()},
        StateCase{State::WAVEDANCE, State::IDLE, json::object()}),
    [](const auto& info) { return engine::EnumName(info.param.requested); });

TEST_F(PlayerTest, StartTakesTheWalkingLoopFromItsObjectAndClearsTheFailure) {
    // Loading the flag as true gives the last check its meaning: it can only read false if
    // something cleared it after loading.
    LoadLevel({{"levelFailed", true}});
    EXPECT_EQ(player().m_AudioSource.Get(), &Get<engine::AudioSource>("/Player"));
    EXPECT_FALSE(player().levelFailed);
}

TEST_F(PlayerTest, DeathEndsTheLevelAndASecondDeathSpawnsNoSecondEffect) {
    LoadLevel();
    player().ChangePlayerStateToDie();
    EXPECT_EQ(player().state, State::DEATH);
    EXPECT_TRUE(player().levelFailed);
    EXPECT_TRUE(player().splatteredBlood);
    EXPECT_EQ(SfxPlays(1), 1);
    EXPECT_TRUE(ConsoleHas("Game Over"));
    EXPECT_TRUE(IsShown("/Canvas/LoseView"));
    // Stops the test if no effect was spawned, since the next line dereferences the result of the
    // lookup.
    ASSERT_EQ(RootsNamed("Blood").size(), 1u);
    EXPECT_EQ(scene().FindPath("/Blood")->transform().position(), kRunnerStart);

    Step();
    // The trigger, sound and message repeat on a second death, so their counts reach 2; only the
    // Blood object is held to one.
    player().ChangePlayerStateToDie();
    EXPECT_EQ(anim().TriggerCount("Death"), 2);
    EXPECT_EQ(SfxPlays(1), 2);
    EXPECT_EQ(ConsoleCount("Game Over"), 2);
    EXPECT_EQ(RootsNamed("Blood").size(), 1u);
}

TEST_F(PlayerTest, FreshHitHidesTheModelAndOpensTheWindow) {
    LoadLevel({{"invincibleLength", 2}});
    player().HandleHit();
    EXPECT_TRUE(ConsoleHas("Handle Hit"));
    EXPECT_TRUE(player().hit);
    // No time has passed since the hit, so the counter still holds the full invincibleLength of 2.
    EXPECT_EQ(player().invincCounter, 2);
    EXPECT_FALSE(Object("/Player/Model").activeSelf());
}

TEST_F(PlayerTest, HitDuringTheWindowSetsHitButLeavesModelAndWindowAlone) {
    LoadLevel({{"invincibleLength", 2}});
    player().HandleHit();
    StepSeconds(0.5f);
    // Both effects of the first hit are undone by hand, so the checks below show what the second
    // hit does by itself.
    player().hit = false;
    Object("/Player/Model").SetActive(true);
    // About 1.5 of the 2 seconds are left here; a hit that reopened the window would put the
    // counter back to 2.
    float remaining = player().invincCounter;

    player().HandleHit();
    EXPECT_TRUE(player().hit);
    EXPECT_TRUE(Object("/Player/Model").activeSelf());
    EXPECT_EQ(player().invincCounter, remaining);
}

TEST_F(PlayerTest, ModelReturnsWhenTheWindowRunsOutAndTheNextHitIsFreshAgain) {
    LoadLevel({{"invincibleLength", 1}});
    player().HandleHit();
    // The window lasts 1 second: at 0.9 the model is still hidden, and at 1.1 it is back.
    StepSeconds(0.9f);
    EXPECT_FALSE(Object("/Player/Model").activeSelf());
    StepSeconds(0.2f);
    EXPECT_TRUE(Object("/Player/Model").activeSelf());
    // The counter drops by whole frames and may end a little below zero, so an exact zero can't be
    // expected.
    EXPECT_LE(player().invincCounter, 0);

    player().HandleHit();
    EXPECT_FALSE(Object("/Player/Model").activeSelf());
    EXPECT_EQ(player().invincCounter, 1);
}

TEST_F(PlayerTest, WalkingLoopFollowsIsWalking) {
    LoadLevel();
    auto& walk = Get<engine::AudioSource>("/Player");
    EXPECT_FALSE(walk.isPlaying());
    // The flag is set directly, without a state change; the sound reacts once frames have run.
    player().isWalking = true;
    Step(2);
    EXPECT_TRUE(walk.isPlaying());
    StepSeconds(1.5f);  // a loop keeps playing: not started again
    EXPECT_TRUE(walk.isPlaying());
    EXPECT_EQ(walk.playCount(), 1);
    player().isWalking = false;
    Step(2);
    EXPECT_FALSE(walk.isPlaying());
}

TEST_F(PlayerTest, AttackSoundRestartsWhileAttackingAndTheFirstFinishEndsTheAttack) {
    LoadLevel();
    auto& attack = Get<engine::AudioSource>("/Player/AttackSound");
    // A clip this short ends at least once within the 0.2 seconds stepped below, which makes the
    // restart visible in the play count.
    attack.clipLength = 0.1f;
    player().isAttacking = true;
    player().hitEnemy = true;
    // Set by hand so that reading false later proves the end of the attack cleared the animator's
    // flag as well as the player's.
    anim().SetBool("isAttacking", true);
    Step(2);
    EXPECT_TRUE(attack.isPlaying());
    EXPECT_FALSE(player().hitEnemy);

    StepSeconds(0.2f);
    EXPECT_GE(attack.playCount(), 2);
    EXPECT_TRUE(player().isAttacking);

    // 0.2 + 0.15 puts the clock at about 0.35 seconds, just past the finish at 0.3.
    StepSeconds(0.15f);  // the first finish is 0.3 s after the first start
    EXPECT_FALSE(player().isAttacking);
    EXPECT_FALSE(anim().GetBool("isAttacking"));
    Step(2);
    EXPECT_FALSE(attack.isPlaying());
}

// killedEnemy works as a one-shot request: the first physics step plays the sound and clears the
// flag, and the next step, finding it clear, stops the sound.
TEST_F(PlayerTest, OneKillSoundsForOnePhysicsStep) {
    LoadLevel();
    auto& hitSound = Get<engine::AudioSource>("/Player/HitSound");
    player().killedEnemy = true;
    StepPhysics();
    EXPECT_TRUE(hitSound.isPlaying());
    EXPECT_FALSE(player().killedEnemy);
    StepPhysics();
    EXPECT_FALSE(hitSound.isPlaying());
    EXPECT_EQ(hitSound.playCount(), 1);
}

TEST_F(PlayerTest, DisableAttackingRequestsTheHitSound) {
    LoadLevel();
    player().isAttacking = true;
    player().DisableAttacking();
    EXPECT_FALSE(player().isAttacking);
    // No physics step has run, so the request is still pending; a step would consume it and play
    // the hit sound.
    EXPECT_TRUE(player().killedEnemy);
    EXPECT_EQ(anim().ParametersAsJson(), (json{{"isAttacking", false}, {"isIdle", true}}));
}

TEST_F(PlayerTest, ScoreShowsTwoSecondsLater) {
    LoadLevel();
    auto& label = Get<engine::TextLabel>("/Canvas/CurrentScore");
    player().StartSequence(player().WaitForGivenTime(2));
    // The two checks bracket the 2 second wait: nothing at 1.9, the text at 2.05.
    StepSeconds(1.9f);
    EXPECT_EQ(label.text, "");
    StepSeconds(0.15f);
    EXPECT_EQ(label.text, "+0");

    // A second run with another score shows that the label is built from the score and not from a
    // fixed text.
    game::Score::instance->score = 120;
    player().StartSequence(player().WaitForGivenTime(2));
    StepSeconds(2.05f);
    EXPECT_EQ(label.text, "+120");
}

TEST_F(PlayerTest, DeathCameraLetsGoOfTheRunnerAndTipsItOver) {
    LoadLevel();
    auto& rig = Get<engine::VirtualCamera>("/FollowCam");
    ASSERT_TRUE(rig.follow);
    // Taken before the call, because the expected tilt is relative to how the runner stood.
    engine::Quaternion before = player().transform().rotation();
    player().DieCameraAnimation();
    EXPECT_TRUE(player().died);
    EXPECT_EQ(player().shakeTimer, 5);
    EXPECT_FALSE(rig.follow);
    // Multiplying on the right applies the tilt in the runner's own axes, not the world's.
    engine::Quaternion expected = before * engine::QuaternionFromEuler({90, 0, 30});
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared: 1 means equal orientation.
    EXPECT_NEAR(std::abs(glm::dot(player().transform().rotation(), expected)), 1.0f, 1e-5f);
}

TEST_F(PlayerTest, ClapAndRunSetTheirParameters) {
    LoadLevel();
    player().Clap(true);
    player().ChangePlayerStateToRun();
    EXPECT_TRUE(ConsoleHas("Clap called"));
    // Both parameters are present, so starting to run does not clear the clapping.
    EXPECT_EQ(anim().ParametersAsJson(), (json{{"isClapping", true}, {"isRunning", true}}));
    EXPECT_EQ(player().state, State::WALKING);
}

TEST_F(PlayerTest, SceneBoundCallsReachThePlayer) {
    // The button names its targets by path, component and method, as scene data does. The plain
    // number 2 has to arrive as State::JOGBOX, and both listeners must run from the one click.
    LoadLevel({}, {Node("Signals", {{{"type", "Button"},
                                     {"onClick",
                                      {{{"target", "/Player"},
                                        {"component", "Player"},
                                        {"method", "ChangePlayerState"},
                                        {"arg", 2}},
                                       {{"target", "/Player"},
                                        {"component", "Player"},
                                        {"method", "HandleDeStacking"},
                                        {"arg", 1}}}}}})});
    Click("/Signals");
    EXPECT_EQ(player().state, State::JOGBOX);
    EXPECT_TRUE(ConsoleHas("Planks:2 decreased"));
}

}  // namespace
}  // namespace runner_test
