// The agents on the navigation mesh: their waypoint loops, following, the enemy's drop and
// delayed fall, the bots' named waypoints, tower and fight, the ally's run and the prisoner's
// walk to the end.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/SceneError.h"
#include "game/shooter/AllyController.h"
#include "game/shooter/BotController.h"
#include "game/shooter/BotEnemyController.h"
#include "game/shooter/EnemyController.h"
#include "game/shooter/PrisonerController.h"
#include "game/shooter/ShooterScene.h"
#include "support/CaseName.h"
#include "support/ExpectNear.h"

namespace shooter_test {
namespace {

using engine::Vector3;

// Path-based lookups and posture checks for agents. The posture helpers expect the limbs that
// Agent and Enemy build, such as a Torso child with its own body and collider.
class WaypointAgentsTest : public ShooterFixture {
protected:
    engine::NavMeshAgent& AgentOf(const std::string& path) {
        return Get<engine::NavMeshAgent>(path);
    }
    // Only the agent's height is flattened, not the point's. Pass a point with y = 0, or its
    // height is counted as distance.
    float DistanceTo(const std::string& path, const Vector3& point) {
        Vector3 at = PositionOf(path);
        return glm::distance(Vector3(at.x, 0, at.z), point);
    }
    // Alive means that the torso is held kinematic with its collider off while the root body and
    // collider do the work. All four must hold together.
    bool LivingPosture(const std::string& path) {
        return Get<engine::Rigidbody>(path + "/Torso").isKinematic &&
               !Get<engine::Rigidbody>(path).isKinematic &&
               Object(path).GetComponent<engine::Collider>()->enabled() &&
               !Object(path + "/Torso").GetComponent<engine::Collider>()->enabled();
    }
    // The reverse of the living posture, with the view cone's collider off as well. An agent
    // caught halfway through the change satisfies neither helper, so neither can be replaced by
    // negating the other.
    bool RagdollPosture(const std::string& path) {
        return !Get<engine::Rigidbody>(path + "/Torso").isKinematic &&
               Get<engine::Rigidbody>(path).isKinematic &&
               !Object(path).GetComponent<engine::Collider>()->enabled() &&
               Object(path + "/Torso").GetComponent<engine::Collider>()->enabled() &&
               !Object(path + "/PointOfView").GetComponent<engine::Collider>()->enabled();
    }
};

// Every class that walks a loop: from waypoint 0 to waypoint 1 and back, round and round. The
// first waypoint is named "BotWaypoint1", which the allied bot takes for its entry 0 anyway.
struct LoopCase {
    const char* name;
    // Goes into the scene as the component type, and also decides which case gets the enemy's
    // extra fields.
    const char* type;
};

class WaypointLoopTest : public WaypointAgentsTest,
                         public ::testing::WithParamInterface<LoopCase> {};

TEST_P(WaypointLoopTest, TheAgentWalksItsWaypointsInACycle) {
    json controller = {{"type", GetParam().type}, {"waypoints", {"/BotWaypoint1", "/Far"}}};
    // Only the enemy is given a view cone, its own child, and templates to drop. The other classes
    // load with waypoints alone.
    if (std::string(GetParam().type) == "EnemyController") {
        controller["observerCone"] = "/Walker/PointOfView";
        controller["collectibleTemplates"] = {"Coin"};
    }
    LoadShooter({Marker("BotWaypoint1", {-3, 0, 8}), Marker("Far", {3, 0, 8}),
                 Agent("Walker", {-3, 0, 8}, controller)});
    // Each turn comes where the agent reached the waypoint it walked to.
    std::vector<float> turns;  // x of each new destination
    // Read before the test steps a frame. The walker stands on waypoint 0, so it must already have
    // moved on to the next one.
    Vector3 heading = AgentOf("/Walker").destination();
    EXPECT_NEAR(heading.x, 3, 0.01f);  // waypoint 0 reached at once: on to waypoint 1
    // 390 frames at sixty a second. The waypoints are 6 units apart, so the three expected turns
    // take about 18 units of walking, and the time must run out before a fourth at about 24.
    for (int frame = 0; frame < 6.5 * 60; ++frame) {
        Step();
        Vector3 now = AgentOf("/Walker").destination();
        // Small shifts of the destination are not turns; only a jump to another waypoint passes
        // this threshold.
        if (glm::distance(now, heading) < 0.1f) continue;
        // Measured against the old heading, which is replaced only below: the agent must be near
        // the waypoint it is leaving. The y is set to 0 because DistanceTo flattens the agent
        // alone.
        EXPECT_LT(DistanceTo("/Walker", {heading.x, 0, heading.z}), 0.6f) << "frame " << frame;
        turns.push_back(now.x);
        heading = now;
    }
    // The first turn is at x = 3 and heads for -3, and so on. The comparison is exact, so the
    // destinations must carry the markers' x unchanged.
    EXPECT_EQ(turns, (std::vector<float>{-3, 3, -3}));
}

INSTANTIATE_TEST_SUITE_P(Table, WaypointLoopTest,
                         ::testing::Values(LoopCase{"Enemy", "EnemyController"},
                                           LoopCase{"Bot", "BotController"},
                                           LoopCase{"EnemyBot", "BotEnemyController"},
                                           LoopCase{"Prisoner", "PrisonerController"},
                                           LoopCase{"Patrol", "WaypointPatrol"}),
                         testing_support::CaseName());

TEST_F(WaypointAgentsTest, AnAgentWithoutWaypointsRefusesTheSceneNamingTheField) {
    EXPECT_THROW(
        {
            try {
                // The load itself must fail. The inner catch checks the message and throws the
                // error on, so that EXPECT_THROW still sees its type.
                LoadScenes({ShooterScene({Agent("Lost", {0, 0, 8}, {{"type", "WaypointPatrol"}})})},
                           ShooterTemplates());
            } catch (const engine::SceneError& e) {
                EXPECT_NE(std::string(e.what()).find("/Lost: WaypointPatrol.waypoints: has 0 "
                                                     "entries, needs at least 1"),
                          std::string::npos)
                    << e.what();
                throw;
            }
        },
        engine::SceneError);
}

TEST_F(WaypointAgentsTest, AFollowerHeadsForWhereItsTargetIsNowEveryFrame) {
    // The leader is a bare marker, not a runner: following needs only an object with a position.
    // The bot starts between its post and the leader, so the two destinations lie in opposite
    // directions.
    LoadShooter({Marker("Post", {6, 0, 10}), Marker("Leader", {0, 0, 10}),
                 Agent("Bot", {4, 0, 10},
                       {{"type", "BotController"},
                        {"waypoints", {"/Post"}},
                        {"player", "/Leader"},
                        {"followPlayer", true}})});
    Step();
    testing_support::ExpectNear(AgentOf("/Bot").destination(), {0, 0, 10}, 0.15f);
    // One frame after the leader moves is enough, so a destination set only once when the
    // following begins would fail.
    Object("/Leader").transform().SetPosition({-2, 0, 12});
    Step();
    testing_support::ExpectNear(AgentOf("/Bot").destination(), {-2, 0, 12}, 0.15f);
    // With following off, the single waypoint is the goal again. No BotWaypoint1 exists in this
    // scene, so the loop still holds the post.
    Get<game::BotController>("/Bot").followPlayer = false;  // back to the loop
    StepSeconds(5);
    EXPECT_LT(DistanceTo("/Bot", {6, 0, 10}), 0.6f);
}

TEST_F(WaypointAgentsTest, AKilledEnemyDropsAPickupThenFallsAsARagdollAMomentLater) {
    LoadShooter({Marker("Post", {5, 0, 10}),
                 Enemy("Enemy", {5, 0, 10}, {"/Post"}, json::array({"Coin", "Gem"}))});
    auto& enemy = Get<game::EnemyController>("/Enemy");
    EXPECT_TRUE(LivingPosture("/Enemy"));
    EXPECT_TRUE(Object("/Enemy/PointOfView").GetComponent<engine::Collider>()->enabled());
    Object("/Enemy").transform().SetPosition({5, 0.3f, 10});  // a step up, to tell the heights
    for (int i = 0; i < 6; ++i) enemy.Die();                  // not guarded: one drop per call
    // The state changes at once, while the body keeps its living posture until the delay below has
    // passed.
    EXPECT_FALSE(enemy.GetState());
    EXPECT_EQ(ConsoleCount("Player killed Ragdoll"), 6);
    // Six calls give six pickups of both kinds, so the template is picked anew on each call and
    // not once per enemy.
    std::vector<engine::SceneObject*> coins = RootsNamed("Coin"), gems = RootsNamed("Gem");
    EXPECT_EQ(coins.size() + gems.size(), 6u);
    EXPECT_FALSE(coins.empty());
    EXPECT_FALSE(gems.empty());
    for (engine::SceneObject* coin : coins)  // the first template drops at 0.5
        testing_support::ExpectNear(coin->transform().position(), {5, 0.5f, 10});
    // The other template drops at the enemy's own height, 0.3. The coin's 0.5 is an absolute
    // height: added to the enemy's it would be 0.8.
    for (engine::SceneObject* gem : gems)
        testing_support::ExpectNear(gem->transform().position(), {5, 0.3f, 10});

    // The fall comes between 0.15 and 0.25 seconds after the death: still standing here, down
    // after the next 0.1. Changing the delay beyond those limits breaks one of the two checks.
    StepSeconds(0.15f);
    EXPECT_TRUE(LivingPosture("/Enemy"));
    EXPECT_TRUE(Object("/Enemy/PointOfView").activeSelf());
    StepSeconds(0.1f);
    EXPECT_TRUE(RagdollPosture("/Enemy"));
    EXPECT_FALSE(Object("/Enemy/PointOfView").activeSelf());  // its view cone goes dark
    // The animator and the agent both let go, so neither drives a body that physics now moves.
    EXPECT_FALSE(Get<engine::Animator>("/Enemy").enabled());
    EXPECT_TRUE(AgentOf("/Enemy").isStopped);
    // Falling from rest under ordinary gravity takes about half a second to reach a speed of 5.
    // Having it this soon means that the torso was pushed.
    StepPhysics(2);
    EXPECT_GT(glm::length(Get<engine::Rigidbody>("/Enemy/Torso").velocity), 5.0f);  // flung
}

TEST_F(WaypointAgentsTest, TheAlliedBotTakesBotWaypointOneAfterItsFirstDestination) {
    LoadShooter(
        {Marker("Start", {-4, 0, 8}), Marker("Next", {-4, 0, 14}),
         Marker("BotWaypoint1", {4, 0, 8}), Marker("BotWaypoint2", {0, 0, 2}),
         Agent("Bot", {0, 0, 8}, {{"type", "BotController"}, {"waypoints", {"/Start", "/Next"}}})});
    auto& bot = Get<game::BotController>("/Bot");
    EXPECT_EQ(bot.waypoints[0].Get(), &Object("/BotWaypoint1"));
    // Entry 0 has already been replaced, yet the bot is walking to Start. The first destination is
    // taken from the scene's list before the named waypoint goes in.
    testing_support::ExpectNear(AgentOf("/Bot").destination(), {-4, 0, 8}, 0.15f);
    // Start is 4 units away and Next 6 more, so the bot turns for BotWaypoint1 after about 10
    // units and reaches it after about 20. Four seconds must end within that last leg, which ties
    // this wait to the agent's speed.
    StepSeconds(4);  // to Start, then Next, then back to entry 0: BotWaypoint1
    testing_support::ExpectNear(AgentOf("/Bot").destination(), {4, 0, 8}, 0.15f);
}

TEST_F(WaypointAgentsTest, AMissingNamedWaypointIsAConsoleLineAndTheLoopStaysAsItWas) {
    LoadShooter(
        {Marker("Start", {-4, 0, 8}),
         Agent("Bot", {0, 0, 8}, {{"type", "BotController"}, {"waypoints", {"/Start"}}}),
         Agent("EnemyBot", {2, 0, 8}, {{"type", "BotEnemyController"}, {"waypoints", {"/Start"}}}),
         Agent("Ally", {4, 0, 8}, {{"type", "AllyController"}, {"waypoints", {"/Start"}}})});
    // Each class looks for a different name, and the line tells both the name that was sought and
    // the agent that wanted it.
    for (const char* line :
         {"No object named \"BotWaypoint1\" for the waypoints of /Bot; they stay as they are",
          "No object named \"BotEnemyWaypoint1\" for the waypoints of /EnemyBot; they stay as "
          "they are",
          "No object named \"Waypoint\" for the waypoints of /Ally; they stay as they are"})
        EXPECT_EQ(ConsoleCount(line), 1) << line;
    EXPECT_EQ(Get<game::BotController>("/Bot").waypoints[0].Get(), &Object("/Start"));
    // A missing named waypoint is reported as an ordinary line, not as an error, and the scene
    // goes on running.
    EXPECT_EQ(Transcript("error").size(), 0u);
}

TEST_F(WaypointAgentsTest, AnAlliedBotReachingTheEnemyTowerWinsTheLevel) {
    // The box is 4 high and centred at height 2, so it stands on the ground and reaches from z =
    // 13 to 15. The bot's waypoint lies inside it, so walking the loop is enough to enter the
    // tower.
    json tower =
        At(Node("Tower", {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {2, 4, 2}}}}),
           {0, 2, 14});
    tower["tag"] = "TowerE";
    LoadShooter({Marker("BotWaypoint1", {0, 0, 14}), tower,
                 Agent("Bot", {0, 0, 6},
                       {{"type", "BotController"}, {"waypoints", {"/BotWaypoint1"}}}, "Prisoner")});
    StepSeconds(3);
    // The win flag and the win view are checked apart, with two seconds between them, so the view
    // may follow the flag with a delay.
    EXPECT_TRUE(shooter().playerWin);
    StepSeconds(2);
    EXPECT_TRUE(IsShown("/Canvas/WinView"));
}

TEST_F(WaypointAgentsTest, AnEnemyBotTouchingAnAlliedBotKillsBothAtOnce) {
    // The ally stands on its own waypoint and so keeps its place. The enemy bot also stands on its
    // scene waypoint, which makes the named one at z = 8 the only reason for it to move.
    LoadShooter(
        {Marker("BotEnemyWaypoint1", {0, 0, 8}), Marker("BotWaypoint1", {0, 0, 12}),
         Marker("Here", {0, 0, 4}),
         Agent("Ally", {0, 0, 12}, {{"type", "BotController"}, {"waypoints", {"/BotWaypoint1"}}},
               "Prisoner"),
         Agent("EnemyBot", {0, 0, 4}, {{"type", "BotEnemyController"}, {"waypoints", {"/Here"}}})});
    // Its first destination is the named waypoint, not the scene's entry 0.
    testing_support::ExpectNear(AgentOf("/EnemyBot").destination(), {0, 0, 8}, 0.15f);
    // Set after loading, so that the first destination could be checked before the chase replaces
    // it. The ally is then 8 units away, and the chase has to bring the two into contact.
    Get<game::BotEnemyController>("/EnemyBot").followPlayer = true;
    Get<game::BotEnemyController>("/EnemyBot").player = Object("/Ally");
    StepSeconds(4);
    // Both bots die from one contact that is reported once; neither death needs a second touch.
    EXPECT_EQ(ConsoleCount("Triggered Blue Bots"), 1);
    EXPECT_TRUE(Get<game::BotController>("/Ally").died);
    EXPECT_TRUE(Get<game::BotEnemyController>("/EnemyBot").died);
    EXPECT_TRUE(RagdollPosture("/Ally"));
    EXPECT_TRUE(RagdollPosture("/EnemyBot"));
}

TEST_F(WaypointAgentsTest, TheAllyWaitsUntilTheRunnerTouchesItThenRunsToTheWaypoint) {
    LoadShooter(
        {Marker("Waypoint", {6, 0, 12}), Marker("Start", {-6, 0, 8}),
         Agent("Ally", {0, 0, 8}, {{"type", "AllyController"}, {"waypoints", {"/Start"}}})});
    auto& animator = Get<engine::Animator>("/Ally");
    // The idle animation is triggered on loading, before anything touches the ally.
    EXPECT_EQ(animator.TriggerCount("DynIdle"), 1);
    StepSeconds(1);
    testing_support::ExpectNear(PositionOf("/Ally"), {0, 0.1f, 8}, 0.05f);  // idle, on the mesh
    // A separate object with the runner's tag, not the scene's runner. The ally goes by tag,
    // unlike the observer in the stealth tests.
    engine::Collider& runner = Thing("Runner", "Player");
    Get<game::AllyController>("/Ally").OnTriggerEnter(runner);
    EXPECT_TRUE(ConsoleHas("Ally triggered by Player"));
    EXPECT_TRUE(animator.GetBool("isRunning"));
    StepSeconds(3);
    // The run is about 7.2 units and ends at the object named Waypoint, so the named one has
    // replaced Start from the scene's list.
    EXPECT_LT(DistanceTo("/Ally", {6, 0, 12}), 0.6f);
    EXPECT_TRUE(animator.GetBool("isRunning"));  // stays on after arrival
    EXPECT_EQ(game::AllyController::instance.Get(), &Get<game::AllyController>("/Ally"));
}

TEST_F(WaypointAgentsTest, APrisonerSentToTheEndWalksFasterEveryFrameThenStopsAndDances) {
    LoadShooter({Marker("Cell", {-4, 0, 8}), Marker("End", {6, 0, 8}),
                 Agent("Prisoner", {-4, 0, 8},
                       {{"type", "PrisonerController"}, {"waypoints", {"/Cell"}}})});
    auto& prisoner = Get<game::PrisonerController>("/Prisoner");
    engine::NavMeshAgent& agent = AgentOf("/Prisoner");
    prisoner.ChangeDestination(Object("/End"));
    EXPECT_TRUE(prisoner.prepareLevelEnding);
    // Counted in frames because the speed is raised once per frame; one frame more or less would
    // miss the exact value below.
    Step(10);
    EXPECT_FLOAT_EQ(agent.speed, 13);
    StepSeconds(3);
    EXPECT_LT(DistanceTo("/Prisoner", {6, 0, 8}), 0.6f);
    EXPECT_TRUE(agent.isStopped);
    // Taken after arrival, to show below that the speed stops growing once the prisoner has
    // stopped.
    float fastest = agent.speed;
    int dances = Get<engine::Animator>("/Prisoner").TriggerCount("Dance");
    EXPECT_GT(dances, 0);
    // Dance is triggered again on every frame after arrival, five frames adding five, so it is not
    // a one-time event.
    Step(5);
    EXPECT_EQ(Get<engine::Animator>("/Prisoner").TriggerCount("Dance"), dances + 5);
    EXPECT_FLOAT_EQ(agent.speed, fastest);
}

TEST_F(WaypointAgentsTest, APlainDeathLetsTheLimbsFallLoose) {
    LoadShooter({Marker("Cell", {-4, 0, 8}),
                 Agent("Prisoner", {-4, 0, 8},
                       {{"type", "PrisonerController"}, {"waypoints", {"/Cell"}}})});
    // Read before the death, because the torso starts to move as soon as it is loose.
    float torso = PositionOf("/Prisoner/Torso").y;
    Get<game::PrisonerController>("/Prisoner").Die();
    // No time passes first: a prisoner falls in the same call, whereas the enemy waits a moment.
    EXPECT_TRUE(RagdollPosture("/Prisoner"));
    EXPECT_FALSE(Get<engine::Animator>("/Prisoner").enabled());
    EXPECT_TRUE(AgentOf("/Prisoner").isStopped);
    StepSeconds(1);
    EXPECT_LT(PositionOf("/Prisoner/Torso").y, torso - 0.3f);
}

}  // namespace
}  // namespace shooter_test
