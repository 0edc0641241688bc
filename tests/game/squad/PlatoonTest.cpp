/*
 * Checks how a platoon turns one command into a destination for each member and how its member
 * list changes through deaths, removals and additions. LoadPlatoon builds the scene and hands back
 * the platoon; the tests then call it directly and read the agents' destinations without stepping
 * further frames. Several members stand on a ring of radius 3 whose slots are worked out from the
 * current member count, so any change to the list also changes the next formation.
 */
#include <gtest/gtest.h>

#include "engine/navigation/NavMeshAgent.h"
#include "game/squad/SquadScene.h"

namespace {

using namespace squad_test;
using game::AICommand;
using game::Platoon;
using testing_support::ExpectNear;

// A destination is the nearest point on the mesh, a little above the ground.
constexpr float kOnMesh = 0.12f;

class PlatoonTest : public SquadFixture {
protected:
    // Units U0.. under /Platoon, spread along x at z = -10.
    Platoon& LoadPlatoon(int members) {
        json units = json::array();
        json paths = json::array();
        for (int i = 0; i < members; ++i) {
            // Members stand 3 apart starting at x = -6, so four of them are at -6, -3, 0 and 3.
            units.push_back(UnitAt("U" + std::to_string(i), "Locals",
                                   {3.0f * static_cast<float>(i) - 6, 0, -10},
                                   "/Templates/Locals"));
            paths.push_back("/Platoon/U" + std::to_string(i));
        }
        // The units are children of the platoon's node, which is why their paths begin with
        // /Platoon.
        LoadBattle({Node("Platoon", {{{"type", "Platoon"}, {"units", paths}}}, units)});
        return Get<Platoon>("/Platoon");
    }
};

TEST_F(PlatoonTest, ACommandSpreadsTheMembersOverARingRoundItsDestination) {
    Platoon& platoon = LoadPlatoon(3);
    AICommand command(AICommand::CommandType::GoToAndGuard, engine::Vector3(10, 0, 0));
    platoon.ExecuteCommand(command);
    // Three slots lie 120 degrees apart. The second has x = 10 + 3 * cos 120 = 8.5 and z = 3 * sin
    // 120 = 2.598.
    const engine::Vector3 slots[] = {{13, 0, 0}, {8.5f, 0, 2.598f}, {8.5f, 0, -2.598f}};
    for (int i = 0; i < 3; ++i)
        ExpectNear(platoon.units[static_cast<size_t>(i)]->navAgent->destination(), slots[i],
                   kOnMesh);
    // ExecuteCommand changes the caller's object, so after the call it holds the last member's
    // slot and no longer the centre. Code that reuses a command must set the destination again.
    ExpectNear(command.destination, slots[2], 1e-3f);  // the one command, rewritten for each
}

TEST_F(PlatoonTest, ALoneMemberGoesToTheCentreItself) {
    Platoon& platoon = LoadPlatoon(1);
    AICommand command(AICommand::CommandType::GoToAndGuard, engine::Vector3(10, 0, 0));
    platoon.ExecuteCommand(command);
    // With the ring offset, a single member would have been sent to x = 13.
    ExpectNear(platoon.units[0]->navAgent->destination(), {10, 0, 0}, kOnMesh);
}

TEST_F(PlatoonTest, FourSlotsStandAtPlusXPlusZMinusXMinusZ) {
    Platoon& platoon = LoadPlatoon(4);
    std::vector<engine::Vector3> slots = platoon.GetFormationPositions({1, 2, 3});
    ASSERT_EQ(slots.size(), 4u);
    // The angle starts at +x and turns towards +z in quarter steps; the height of the centre, 2,
    // is kept.
    ExpectNear(slots[0], {4, 2, 3});
    ExpectNear(slots[1], {1, 2, 6});
    ExpectNear(slots[2], {-2, 2, 3});
    ExpectNear(slots[3], {1, 2, 0});
    EXPECT_EQ(platoon.tempPositions, slots);
}

TEST_F(PlatoonTest, TheDeadLeaveAndTheNextCommandUsesSlotsForTheSurvivors) {
    Platoon& platoon = LoadPlatoon(3);
    // The reference is taken before the death, because afterwards index 1 belongs to the next
    // member.
    Unit& fallen = *platoon.units[1];
    fallen.Die();
    // The list shrinks within the call to Die, with no frame in between.
    ASSERT_EQ(platoon.units.size(), 2u);
    EXPECT_FALSE(platoon.CheckIfAllDead());
    AICommand command(AICommand::CommandType::GoToAndGuard, engine::Vector3(0, 0, 5));
    platoon.ExecuteCommand(command);
    // Two survivors stand opposite each other, 3 to either side of x = 0.
    ExpectNear(platoon.units[0]->navAgent->destination(), {3, 0, 5}, kOnMesh);
    ExpectNear(platoon.units[1]->navAgent->destination(), {-3, 0, 5}, kOnMesh);
    EXPECT_FALSE(platoon.RemoveUnit(fallen));  // already gone
}

TEST_F(PlatoonTest, ADieCommandKillsEveryMemberAndThenAllAreDead) {
    Platoon& platoon = LoadPlatoon(4);
    // The list is copied because each death takes a member out of platoon.units while the command
    // is still being carried out. The copy proves that no member was skipped.
    std::vector<engine::Ref<Unit>> members = platoon.units;
    AICommand command(AICommand::CommandType::Die);
    platoon.ExecuteCommand(command);
    for (const auto& member : members) EXPECT_EQ(member->state, Unit::UnitState::Dead);
    EXPECT_TRUE(platoon.units.empty());
    EXPECT_TRUE(platoon.CheckIfAllDead());
}

TEST_F(PlatoonTest, RemovingAMemberTwiceOrANonMemberChangesNothing) {
    Platoon& platoon = LoadPlatoon(2);
    // A copy of the reference is needed, since the removal takes units[0] out of the list.
    engine::Ref<Unit> member = platoon.units[0];
    EXPECT_TRUE(platoon.RemoveUnit(member));
    EXPECT_FALSE(platoon.RemoveUnit(member));
    EXPECT_EQ(platoon.units.size(), 1u);
    member->Die();  // no longer listened to
    EXPECT_EQ(platoon.units.size(), 1u);
    // The result is the size after adding, 1 + 1, and not the number added. A dead unit is
    // accepted too.
    EXPECT_EQ(platoon.AddUnits({member}), 2);
    platoon.Clear();
    EXPECT_TRUE(platoon.units.empty());
    EXPECT_TRUE(platoon.CheckIfAllDead());
    AICommand command(AICommand::CommandType::Stop);
    platoon.ExecuteCommand(command);  // an empty platoon ignores it
}

TEST_F(PlatoonTest, SetPositionsPlacesAsManyMembersAsBothListsHold) {
    Platoon& platoon = LoadPlatoon(3);
    std::vector<engine::Vector3> before = platoon.GetCurrentPositions();
    platoon.SetPositions({{1, 0, 1}});
    ExpectNear(PositionOf("/Platoon/U0"), {1, 0, 1});
    ExpectNear(PositionOf("/Platoon/U1"), before[1]);
    // The fourth position has no member and is ignored.
    platoon.SetPositions({{2, 0, 2}, {3, 0, 3}, {4, 0, 4}, {5, 0, 5}});
    ExpectNear(PositionOf("/Platoon/U2"), {4, 0, 4});
}

}  // namespace
