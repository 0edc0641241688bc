// The rescue levels' guards and ending: observers and laser beams kill only the configured
// runner, a switch frees its prisoners once, the level ending sends them to the meeting point,
// and GameEnding fades its picture in and then quits or restarts.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/flow/GameManager.h"
#include "game/motion/MoveUpAndDown.h"
#include "game/motion/MoveUpAndDownY.h"
#include "game/shooter/GameEnding.h"
#include "game/shooter/LaserPlayerDetection.h"
#include "game/shooter/LaserSwitchDeactivation.h"
#include "game/shooter/Observer.h"
#include "game/shooter/PrisonerController.h"
#include "game/shooter/ShooterScene.h"
#include "support/ExpectNear.h"

namespace shooter_test {
namespace {

// The runner's own volume: a trigger capsule on a kinematic body, as the rescue runner has.
json RunnerVolume() {
    // The capsule's centre lies one unit up, the same height at which the beam test hangs its
    // beam, so a beam placed over an object with this volume meets it in the middle.
    return {
        {{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}},
        {{"type", "CapsuleCollider"}, {"isTrigger", true}, {"radius", 0.4}, {"center", {0, 1, 0}}}};
}

// Adds what the guard tests share: a runner with a body to be detected by, and one definition of
// being dead. Most tests call the trigger handlers directly instead of waiting for a physics step.
class StealthTest : public ShooterFixture {
protected:
    // Goes through here rather than LoadShooter so that the runner gets the trigger volume.
    void LoadGuards(json extra) { LoadShooter(std::move(extra), 2, RunnerVolume()); }
    // The component is dereferenced without a null check, so a scene whose runner has a collider
    // must be loaded before this is called.
    engine::Collider& RunnerCollider() {
        return *Object("/Player").GetComponent<engine::Collider>();
    }
    // Both the level flag and the runner's state must agree. A level marked as failed with the
    // runner in another state does not count as a kill.
    bool RunnerDead() {
        return player().levelFailed && player().state == game::PlayerStateType::DEATH;
    }
};

TEST_F(StealthTest, AnObserverCatchesOnlyTheRunnerItWatchesFor) {
    LoadGuards({At(Node("Cone", {{{"type", "SphereCollider"}, {"isTrigger", true}},
                                 {{"type", "Observer"}, {"player", "/Player"}}}),
                   {15, 0, 15})});
    auto& observer = Get<game::Observer>("/Cone");
    // The lookalike carries the runner's tag but is another object, so an observer that went by
    // tag alone would fail here.
    observer.OnTriggerEnter(Thing("Lookalike", "Player"));
    EXPECT_FALSE(observer.m_IsPlayerInRange);
    EXPECT_FALSE(RunnerDead());
    observer.OnTriggerEnter(RunnerCollider());
    EXPECT_TRUE(observer.m_IsPlayerInRange);
    EXPECT_TRUE(ConsoleHas("Player In range"));
    // No frame passes between the trigger call and these checks: the kill and the lose view must
    // both happen inside OnTriggerEnter.
    EXPECT_TRUE(RunnerDead());
    EXPECT_TRUE(IsShown("/Canvas/LoseView"));
    observer.OnTriggerExit(RunnerCollider());
    EXPECT_FALSE(observer.m_IsPlayerInRange);
}

// The beam stands where the runner stands; physics reports the runner staying in it.
TEST_F(StealthTest, AVisibleBeamKillsTheRunnerInItOnceAndAHiddenOneLetsItBe) {
    json beam =
        At(Node("Beam", {{{"type", "LineRenderer"}, {"enabled", false}},
                         {{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {4, 2, 0.3}}},
                         {{"type", "LaserPlayerDetection"}, {"player", "/Player"}}}),
           runner_test::kRunnerStart + engine::Vector3(0, 1, 0));
    json bystander = At(Node("Bystander", RunnerVolume()), runner_test::kRunnerStart);
    bystander["tag"] = "Player";
    LoadGuards({beam, bystander});
    StepPhysics(5);
    EXPECT_FALSE(RunnerDead());
    Get<engine::LineRenderer>("/Beam").SetEnabled(true);
    StepPhysics();
    EXPECT_TRUE(RunnerDead());
    EXPECT_EQ(ConsoleCount("Game Over"), 1);  // the bystander tagged "Player" is no runner
    // The dead runner still lies in the beam: it is not killed again.
    StepPhysics(3);
    EXPECT_EQ(ConsoleCount("Game Over"), 1);
}

TEST_F(StealthTest, ASwitchFreesItsPrisonersOnceButSwitchesAndSoundsEveryTime) {
    json prisoners = json::array();
    json paths = json::array();
    // The prisoners stand at x = -6, -4 and -2. Each gets the runner as its player, which is whom
    // it follows once it is freed.
    for (int i = 0; i < 3; ++i) {
        std::string name = "Prisoner" + std::to_string(i);
        prisoners.push_back(Agent(
            name, {-6.0f + 2 * i, 0, 12},
            {{"type", "PrisonerController"}, {"waypoints", {"/Cell"}}, {"player", "/Player"}}));
        // Collected for two uses: the switch's prisoner references in the scene, and the loop that
        // checks each prisoner at the end.
        paths.push_back("/" + name);
    }
    // The switch has a renderer of its own and another on its child Inside. The two unlocked
    // colours differ, so putting one on the wrong renderer is noticed.
    json laserSwitch = At(Node("Switch",
                               {{{"type", "MeshRenderer"}},
                                {{"type", "AudioSource"}, {"clip", "switch"}},
                                {{"type", "BoxCollider"}, {"isTrigger", true}},
                                {{"type", "LaserSwitchDeactivation"},
                                 {"laser", "/Laser"},
                                 {"unlockedMat", {0, 1, 0, 1}},
                                 {"unlockedMatInside", {0, 0, 1, 1}},
                                 {"subRenderer", "/Switch/Inside"},
                                 {"prisoner", paths},
                                 {"prisonerParticles", {"Blast"}}}},
                               {Node("Inside", {{{"type", "MeshRenderer"}}})}),
                          {8, 0, 8});
    json extra = {Marker("Cell", {-4, 0, 12}), Node("Laser"), laserSwitch};
    for (json& prisoner : prisoners) extra.push_back(prisoner);
    LoadGuards(extra);
    auto& trigger = Get<game::LaserSwitchDeactivation>("/Switch");
    // The scene gives the switch no player, so the reference must have been filled in by the time
    // loading ends.
    EXPECT_EQ(trigger.player.Get(), &Object("/Player"));
    trigger.OnTriggerEnter(Thing("Crate", "Untagged"));
    EXPECT_TRUE(Object("/Laser").activeSelf());

    trigger.OnTriggerEnter(RunnerCollider());
    Step();
    Object("/Laser").SetActive(true);  // on again, to show the next entry turns it off too
    // Second visit with the prisoners already free. From here on the checks separate what happens
    // per visit from what happens once.
    trigger.OnTriggerEnter(RunnerCollider());
    EXPECT_FALSE(Object("/Laser").activeSelf());
    // Counting the prisoners again on the second visit would give 6.
    EXPECT_EQ(player().RescuedPrisoners, 3);
    // One sound for each of the runner's two visits. The crate's entry would have made it three.
    EXPECT_EQ(PlayCount("/Switch"), 2);
    EXPECT_EQ(ConsoleCount("Player Deactivation"), 2);
    EXPECT_EQ(Get<engine::MeshRenderer>("/Switch").color, (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(Get<engine::MeshRenderer>("/Switch/Inside").color, (engine::Color{0, 0, 1, 1}));
    // A single blast at the switch's own position, although there are three prisoners and two
    // visits: it belongs to the freeing, not to each prisoner.
    EXPECT_EQ(RootsNamed("Blast").size(), 1u);
    testing_support::ExpectNear(RootsNamed("Blast")[0]->transform().position(), {8, 0, 8});
    // An assertion that stops the test, because the next check reads child 0 and needs it to
    // exist.
    ASSERT_EQ(Object("/Score").transform().childCount(), 1);  // the bonus text, once
    EXPECT_EQ(Object("/Score")
                  .transform()
                  .GetChild(0)
                  .gameObject()
                  .GetComponent<engine::TextLabel3D>()
                  ->text,
              "     Awesome!");
    for (const json& path : paths)
        EXPECT_TRUE(Get<game::PrisonerController>(path.get<std::string>()).followPlayer);
    // Gives the freed prisoners time to take up the chase. The tolerance accepts a destination
    // slightly off the runner's own point.
    StepSeconds(0.5f);
    testing_support::ExpectNear(Get<engine::NavMeshAgent>("/Prisoner0").destination(),
                                PositionOf("/Player"), 0.15f);
}

TEST_F(StealthTest, TheLevelEndingSendsEveryPrisonerToTheMeetingPoint) {
    json hero =
        At(Node("Hero", {{{"type", "MoveUpAndDown"}}, {{"type", "MoveUpAndDownY"}}}), {0, 30, -10});
    LoadGuards(
        {hero, Marker("Meeting", {4, 0, 14}), Marker("Cell", {-4, 0, 12}),
         Agent("Freed", {-4, 0, 12}, {{"type", "PrisonerController"}, {"waypoints", {"/Cell"}}}),
         Agent("Caged", {-6, 0, 12}, {{"type", "PrisonerController"}, {"waypoints", {"/Cell"}}})});
    game::GameManager& manager = flow();
    // These three fields are set by hand and must be in place before ActivateLevelEnding, which
    // works on them.
    manager.mainCharacter = Object("/Hero");
    manager.mainPoint = Object("/Meeting");
    manager.prisoners = {Object("/Freed"), Object("/Caged")};
    manager.ActivateLevelEnding();
    // Checked before any frame runs, so the hero must be moved within the call itself. Its height
    // drops by 28.22 from where it stood, 30 to 1.78, and its z goes from -10 to 12.2.
    testing_support::ExpectNear(PositionOf("/Hero"), {0, 30 - 28.22f, 12.2f}, 1e-4f);
    for (const char* path : {"/Freed", "/Caged"}) {
        EXPECT_TRUE(Get<game::PrisonerController>(path).prepareLevelEnding) << path;
        testing_support::ExpectNear(Get<engine::NavMeshAgent>(path).destination(), {4, 0, 14},
                                    0.15f);
    }
    // Freed starts about 8.2 units from the meeting point and Caged about 10.2, so either may be
    // slowed by the other; the sum below does not care who arrives.
    StepSeconds(3);
    // Two cannot stand on one point: the first there dances.
    EXPECT_GT(Get<engine::Animator>("/Freed").TriggerCount("Dance") +
                  Get<engine::Animator>("/Caged").TriggerCount("Dance"),
              0);
}

// Puts a GameEnding at an exit, with one picture for escaping and one for being caught, both
// invisible at the start.
class GameEndingTest : public StealthTest {
protected:
    void LoadEnding() {
        json ending = At(Node("Exit", {{{"type", "BoxCollider"}, {"isTrigger", true}},
                                       {{"type", "GameEnding"},
                                        {"player", "/Player"},
                                        {"exitBackgroundImageCanvasGroup", "/ExitPicture"},
                                        {"exitAudio", "/ExitPicture"},
                                        {"caughtBackgroundImageCanvasGroup", "/CaughtPicture"},
                                        {"caughtAudio", "/CaughtPicture"}}}),
                         {15, 0, 15});
        // The fade group and the sound sit on one object, which is why the same path serves both
        // the picture field and the audio field of the ending.
        auto picture = [](const std::string& name) {
            return Node(name, {{{"type", "CanvasGroup"}, {"alpha", 0}},
                               {{"type", "AudioSource"}, {"clip", name}}});
        };
        LoadGuards({ending, picture("ExitPicture"), picture("CaughtPicture")});
    }
    // Looked up on every call and not kept: after a restart the old component is gone, and this
    // finds the one in the newly loaded scene.
    game::GameEnding& ending() { return Get<game::GameEnding>("/Exit"); }
    float Alpha(const std::string& path) { return Get<engine::CanvasGroup>(path).alpha; }
};

TEST_F(GameEndingTest, AtTheExitThePictureFadesInOverASecondAndTheGameQuitsAfterTwo) {
    LoadEnding();
    ending().OnTriggerEnter(Thing("Lookalike", "Player"));
    Step();
    EXPECT_FLOAT_EQ(Alpha("/ExitPicture"), 0);
    ending().OnTriggerEnter(RunnerCollider());
    // Half of the one-second fade gives alpha 0.5. The 0.02 tolerance is a little more than one
    // frame at sixty a second, about 0.017.
    StepSeconds(0.5f);
    EXPECT_NEAR(Alpha("/ExitPicture"), 0.5f, 0.02f);
    StepSeconds(0.5f);
    EXPECT_NEAR(Alpha("/ExitPicture"), 1, 0.02f);
    // The elapsed time is now 0.5 + 0.5 + 0.95 = 1.95 seconds, just short of two; the next 0.1
    // carries it to 2.05.
    StepSeconds(0.95f);
    EXPECT_FALSE(engine().quitRequested());
    StepSeconds(0.1f);
    EXPECT_TRUE(engine().quitRequested());
    Step(3);  // a quit asked for again is no new line
    EXPECT_EQ(Transcript("quit"), (std::vector<std::string>{"the game quit"}));
    // The ending runs on every frame after the entry, yet the sound must start only once.
    EXPECT_EQ(PlayCount("/ExitPicture"), 1);
    // The one entry is the first load, so leaving by the exit does not load a scene again.
    EXPECT_EQ(Transcript("scene").size(), 1u);
}

TEST_F(GameEndingTest, ACaughtRunnerSeesTheCaughtPictureAndTheFirstSceneLoadsAgain) {
    LoadEnding();
    ending().CaughtPlayer();
    StepSeconds(1);
    EXPECT_NEAR(Alpha("/CaughtPicture"), 1, 0.02f);
    EXPECT_EQ(PlayCount("/CaughtPicture"), 1);
    // Brings the total to 2.1 seconds, past the same two-second mark as the exit, but this path
    // reloads instead of quitting: the first load and the reload make two scene entries.
    StepSeconds(1.1f);
    EXPECT_EQ(Transcript("scene").size(), 2u);
    EXPECT_FALSE(engine().quitRequested());
    EXPECT_FALSE(ending().m_IsPlayerCaught);  // a new scene, a new ending
}

TEST_F(GameEndingTest, BeingCaughtAfterReachingTheExitStillEndsWithTheExit) {
    LoadEnding();
    ending().OnTriggerEnter(RunnerCollider());
    // Both events are in before the first frame, so the ending has to choose. The exit wins, and
    // the caught picture and sound must stay untouched throughout.
    ending().CaughtPlayer();
    StepSeconds(2.1f);
    EXPECT_TRUE(engine().quitRequested());
    EXPECT_FLOAT_EQ(Alpha("/CaughtPicture"), 0);
    EXPECT_EQ(PlayCount("/CaughtPicture"), 0);
}

}  // namespace
}  // namespace shooter_test
