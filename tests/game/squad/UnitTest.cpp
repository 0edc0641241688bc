#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/squad/SquadScene.h"
#include "support/CaseName.h"

namespace {

using namespace squad_test;
using State = Unit::UnitState;

class UnitTest : public SquadFixture {};

TEST_F(UnitTest, EachUnitDamagesOnlyItsOwnCopyOfTheTemplate) {
    LoadBattle({UnitAt("A", "Locals", {0, 0, 0}, "/Templates/Locals"),
                UnitAt("B", "Locals", {3, 0, 0}, "/Templates/Locals")});
    Unit& a = UnitAtPath("/A");
    a.SufferAttack(3);
    // Default health is 10, so a blow of 3 leaves 7 here, while the other unit and the shared
    // template stay at 10.
    EXPECT_EQ(a.unitTemplate->health, 7);
    EXPECT_EQ(UnitAtPath("/B").unitTemplate->health, 10);
    EXPECT_EQ(Get<game::UnitTemplate>("/Templates/Locals").health, 10);
    EXPECT_NE(a.unitTemplate.Get(), UnitAtPath("/B").unitTemplate.Get());
}

TEST_F(UnitTest, HealthStopsAtZeroAndADeadUnitIgnoresBlowsAndCommands) {
    LoadBattle({UnitAt("A", "Locals", {0, 0, 0}, "/Templates/Locals")});
    Unit& a = UnitAtPath("/A");
    int deaths = 0;
    // The handler counts calls and checks that the dying unit passes itself along.
    a.OnDie.Add(a, [&](Unit* who) {
        EXPECT_EQ(who, &a);
        ++deaths;
    });
    // A blow of 15 against a health of 10 would give -5 without the lower limit.
    a.SufferAttack(15);
    EXPECT_EQ(a.unitTemplate->health, 0);
    EXPECT_EQ(a.state, State::Dead);
    // Neither the second blow nor the command may change anything or announce the death again.
    a.SufferAttack(5);
    a.ExecuteCommand(
        game::AICommand(game::AICommand::CommandType::GoToAndGuard, engine::Vector3(5, 0, 0)));
    EXPECT_EQ(a.unitTemplate->health, 0);
    EXPECT_EQ(a.state, State::Dead);
    EXPECT_EQ(deaths, 1);
}

TEST_F(UnitTest, BlowsFallEveryOneOverAttackSpeedUntilTheTargetDies) {
    LoadBattle({UnitAt("Attacker", "Locals", {0, 0, 0}, "/Templates/Locals"),
                UnitAt("Target", "Foreigners", {0.9f, 0, 0}, "/Templates/Foreigners")},
               {{"attackSpeed", 2}, {"attackPower", 4}});
    Unit& attacker = UnitAtPath("/Attacker");
    Unit& target = UnitAtPath("/Target");
    // The target has to be set before StartAttacking, which strikes it at once.
    attacker.targetOfAttack = target;
    attacker.StartAttacking();
    EXPECT_EQ(attacker.state, State::Attacking);
    EXPECT_EQ(target.unitTemplate->health, 6);  // the first blow at once
    // An attack speed of 2 means one blow every 0.5 seconds. At 0.45 the second is still to come;
    // the next 0.1 passes it, and health goes from 6 to 2.
    StepSeconds(0.45f);
    EXPECT_EQ(target.unitTemplate->health, 6);
    StepSeconds(0.1f);
    EXPECT_EQ(target.unitTemplate->health, 2);
    // The third blow falls at about 1.0 second and takes the last 2 points, although its power is
    // 4.
    StepSeconds(0.5f);
    EXPECT_EQ(target.state, State::Dead);  // the third blow
    auto& animator = Get<engine::Animator>("/Attacker");
    EXPECT_EQ(animator.TriggerCount("DoAttack"), 3);
    // By now the time of a fourth blow has passed. The attacker has given up the dead target
    // instead, with one interrupt and no further DoAttack.
    StepSeconds(0.5f);
    EXPECT_EQ(animator.TriggerCount("InterruptAttack"), 1);
    EXPECT_EQ(attacker.state, State::Guarding);
}

TEST_F(UnitTest, AnAttackerFollowsATargetBeyondEngageDistanceWhileStillStriking) {
    LoadBattle({UnitAt("Attacker", "Locals", {0, 0, 0}, "/Templates/Locals"),
                UnitAt("Target", "Foreigners", {1.5f, 0, 0}, "/Templates/Foreigners")},
               {{"health", 100}}, {{"health", 100}});
    Unit& attacker = UnitAtPath("/Attacker");
    // Calling StartAttacking directly skips the approach, so the fight begins with the target 1.5
    // away. The health of 100 on both sides keeps a death from ending it early.
    attacker.targetOfAttack = UnitAtPath("/Target");
    attacker.StartAttacking();
    StepSeconds(1.05f);
    EXPECT_EQ(Get<engine::Animator>("/Attacker").TriggerCount("DoAttack"), 2);
    // Two blows of the default power 2 take 100 down to 96: one at the start and one a second
    // later.
    EXPECT_EQ(UnitAtPath("/Target").unitTemplate->health, 96);
    EXPECT_FALSE(Get<engine::NavMeshAgent>("/Attacker").isStopped);  // walking after it
}

TEST_F(UnitTest, AnAttackerStartsStrikingWhenItReachesItsTarget) {
    LoadBattle({UnitAt("Attacker", "Locals", {0, 0, 0}, "/Templates/Locals"),
                UnitAt("Target", "Foreigners", {6, 0, 0}, "/Templates/Foreigners")},
               {{"engageDistance", 1.5}});
    Unit& attacker = UnitAtPath("/Attacker");
    attacker.ExecuteCommand(
        game::AICommand(game::AICommand::CommandType::AttackTarget, UnitAtPath("/Target")));
    EXPECT_EQ(attacker.state, State::MovingToTarget);
    // The distance of 6 has to shrink to 1.5. At speed 3 those 4.5 units take under two seconds if
    // the target stays put, so 4 seconds leave room for blows as well.
    StepSeconds(4);
    EXPECT_EQ(attacker.state, State::Attacking);
    // Only some loss of health is checked, because the number of blows depends on the moment of
    // arrival.
    EXPECT_LT(UnitAtPath("/Target").unitTemplate->health, 10);
}

TEST_F(UnitTest, AGuardGoesForAnEnemyThatComesWithinItsGuardDistance) {
    LoadBattle({UnitAt("Guard", "Locals", {0, 0, 0}, "/Templates/Locals"),
                UnitAt("Enemy", "Foreigners", {12, 0, 0}, "/Templates/Foreigners")});
    Unit& guard = UnitAtPath("/Guard");
    guard.Guard();
    // The enemy is stopped so that its own orders do not bring it closer before the warp.
    UnitAtPath("/Enemy").Stop();
    StepSeconds(1.5f);
    EXPECT_EQ(guard.state, State::Guarding);  // 12 away: out of reach
    // The warp puts the enemy 4 away, inside the default guard distance of 5.
    Get<engine::NavMeshAgent>("/Enemy").Warp({4, 0, 0});
    StepSeconds(1.1f);
    // The guard may still be walking or already striking by now, so the test only requires that it
    // has left Guarding.
    EXPECT_NE(guard.state, State::Guarding);
    EXPECT_EQ(guard.targetOfAttack.Get(), &UnitAtPath("/Enemy"));
}

struct HostileCase {
    const char* name;
    std::vector<float> distances;
    int expected;  // index of the unit found, -1 for none
};

class HostileSearchTest : public SquadFixture, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileSearchTest, TheNearestLivingEnemyWithinGuardDistanceEarliestOnATie) {
    json objects = json::array({UnitAt("Seeker", "Locals", {0, 0, 0}, "/Templates/Locals")});
    const HostileCase& c = GetParam();
    // Even indices stand on the +z side and odd ones on the -z side. Two neighbours at the same
    // distance therefore do not share a spot.
    for (size_t i = 0; i < c.distances.size(); ++i)
        objects.push_back(UnitAt("Enemy" + std::to_string(i), "Foreigners",
                                 {0, 0, (i % 2 ? -1.0f : 1.0f) * c.distances[i]},
                                 "/Templates/Foreigners"));
    // Positions must be exact here, since the rows rely on a true tie at 4 and on a distance of
    // exactly 5.
    LoadBattle(objects, json::object(), json::object(), false);
    Unit* found = UnitAtPath("/Seeker").GetNearestHostileUnit();
    if (c.expected < 0)
        EXPECT_EQ(found, nullptr);
    else
        EXPECT_EQ(found, &UnitAtPath("/Enemy" + std::to_string(c.expected)));
    // The list holds the enemies out of reach too; distance matters only when the nearest is
    // picked.
    EXPECT_EQ(UnitAtPath("/Seeker").hostiles.size(), c.distances.size());
}

INSTANTIATE_TEST_SUITE_P(Table, HostileSearchTest,
                         ::testing::Values(HostileCase{"TheEarlierOfATie", {6, 4, 4}, 1},
                                           HostileCase{"NoneWithinReach", {6, 5.5f, 7}, -1},
                                           HostileCase{"OnlyTheOneWithin", {5, 8}, 0}),
                         testing_support::CaseName());

TEST_F(UnitTest, TheHostileSearchSkipsTheDeadAndLooksOnlyForTheOtherFaction) {
    LoadBattle({UnitAt("Seeker", "Locals", {0, 0, 0}, "/Templates/Locals"),
                UnitAt("Friend", "Locals", {0, 0, 1}, "/Templates/Locals"),
                UnitAt("Fallen", "Foreigners", {0, 0, 2}, "/Templates/Foreigners"),
                UnitAt("Enemy", "Foreigners", {0, 0, -3}, "/Templates/Foreigners")});
    // The friend at 1 and the dead enemy at 2 are both nearer than the living enemy at 3, so
    // failing to skip either would change the answer.
    UnitAtPath("/Fallen").Die();
    EXPECT_EQ(UnitAtPath("/Seeker").GetNearestHostileUnit(), &UnitAtPath("/Enemy"));
}

TEST_F(UnitTest, DyingTurnsTheLimbsLooseAndHoldsTheBody) {
    LoadBattle({UnitAt("A", "Locals", {0, 0, 0}, "/Templates/Locals")});
    auto limbCollider = [&] { return Object("/A/Torso").GetComponent<engine::Collider>(); };
    auto& body = Get<engine::Rigidbody>("/A");
    // The scene data does not switch the limb colliders off; the unit has done so by the time the
    // scene is loaded. PointOfView is also a child but is not treated as a limb.
    EXPECT_FALSE(limbCollider()->enabled());
    EXPECT_TRUE(Get<engine::Rigidbody>("/A/Torso").isKinematic);
    EXPECT_TRUE(Object("/A/PointOfView").GetComponent<engine::Collider>()->enabled());
    EXPECT_TRUE(Object("/A").GetComponent<engine::Collider>()->enabled());
    EXPECT_FALSE(body.isKinematic);

    // The height is read before the death, as the torso is free to fall from then on.
    float torsoHeight = PositionOf("/A/Torso").y;
    UnitAtPath("/A").Die();
    // No frame is stepped after Die, so the whole switch has to happen inside that call.
    EXPECT_TRUE(limbCollider()->enabled());
    EXPECT_FALSE(Get<engine::Rigidbody>("/A/Torso").isKinematic);
    EXPECT_FALSE(Object("/A/PointOfView").GetComponent<engine::Collider>()->enabled());
    EXPECT_FALSE(Object("/A").GetComponent<engine::Collider>()->enabled());
    EXPECT_TRUE(body.isKinematic);
    EXPECT_FALSE(Get<engine::Animator>("/A").enabled());
    StepSeconds(1);
    // The torso starts about 1.2 above the ground and has a half height of 0.25, so there is ample
    // room for a drop of 0.3.
    EXPECT_LT(PositionOf("/A/Torso").y, torsoHeight - 0.3f);  // the limbs fall loose
}

TEST_F(UnitTest, AUnitWithoutWaypointsStaysIdleAndSaysSoOnce) {
    LoadBattle({UnitAt("Lost", "Locals", {2, 0, 2}, "/Templates/Locals", json::array())});
    // Thirty more frames would repeat the message if it were written on every update.
    Step(30);
    EXPECT_EQ(ConsoleCount("Unit /Lost has no waypoints; it stays idle"), 1);
    EXPECT_EQ(UnitAtPath("/Lost").state, State::Idle);
    testing_support::ExpectNear(PositionOf("/Lost"), {2, 0, 2}, 0.2f);
}

TEST_F(UnitTest, UnitsSentToOneSpotHaltNearItAndFireChickenOnce) {
    LoadBattle({UnitAt("A", "Locals", {-2, 0, 0}, "/Templates/Locals"),
                UnitAt("B", "Locals", {0, 0, 0}, "/Templates/Locals"),
                UnitAt("C", "Locals", {2, 0, 0}, "/Templates/Locals")});
    for (const char* name : {"/A", "/B", "/C"})
        UnitAtPath(name).ExecuteCommand(
            game::AICommand(game::AICommand::CommandType::GoToAndIdle, engine::Vector3(0, 0, 8)));
    // Each unit writes the line once, on receiving the command.
    EXPECT_EQ(ConsoleCount("GoToAndIdle called from Timeline"), 3);
    // The way is about 8 units, under 3 seconds at speed 3. The rest of the time lets the crowd
    // settle.
    StepSeconds(5);
    for (const char* name : {"/A", "/B", "/C"}) {
        EXPECT_EQ(Get<engine::Animator>(name).TriggerCount("Chicken"), 1) << name;
        EXPECT_TRUE(Get<engine::NavMeshAgent>(name).isStopped) << name;
        // The state keeps its moving name after arrival; the halt shows only in isStopped and in
        // the single trigger.
        EXPECT_EQ(UnitAtPath(name).state, State::MovingToSpotIdle);
        // Three bodies of radius 0.4 cannot all stand on one point, so near is enough.
        EXPECT_LT(glm::distance(PositionOf(name), engine::Vector3(0, 0, 8)), 3.0f) << name;
    }
    engine::Vector3 before = PositionOf("/B");
    StepSeconds(1);
    testing_support::ExpectNear(PositionOf("/B"), before,
                                0.05f);  // halted, whatever the patrol says
}

}  // namespace
