// The runner's reach: ghosts and enemy balls start the attack and go 0.3 s later, ragdoll
// enemies coming into reach or leaving it are killed.
#include <gtest/gtest.h>

#include "game/runner/PlayerAttack.h"
#include "game/shooter/EnemyController.h"
#include "game/shooter/ShooterScene.h"
#include "support/CaseName.h"

namespace {

using shooter_test::json;

// The tests call OnTriggerEnter and OnTriggerExit themselves, so the trigger's place in the scene
// need not overlap the thing being reached.
class PlayerAttackTest : public shooter_test::ShooterFixture {
protected:
    // The reach object is appended to whatever the caller passes, so enemies and posts come
    // earlier in the scene list.
    void LoadReach(json extra = json::array()) {
        extra.push_back(shooter_test::At(
            shooter_test::Node("Reach", {{{"type", "BoxCollider"}, {"isTrigger", true}},
                                         {{"type", "PlayerAttack"}}}),
            {15, 0, 15}));
        LoadShooter(extra);
    }
    game::PlayerAttack& reach() { return Get<game::PlayerAttack>("/Reach"); }
    // An attack counts as on when both animator flags and the player's own field agree; a
    // half-made switch yields false.
    bool Attacking() {
        return anim().GetBool("isAttacking") && !anim().GetBool("isIdle") && player().isAttacking;
    }
};

// The tag decides how the reach reacts. Both rows must behave alike, and the object itself is
// named Ghost in either case.
struct GhostCase {
    const char* name;
    const char* tag;
};

class GhostReachTest : public PlayerAttackTest, public ::testing::WithParamInterface<GhostCase> {};

// The removal is timed from the entry at 0 s, and the exit at 0.1 s neither cancels nor restarts
// it.
TEST_P(GhostReachTest, InAndOutWithinTheDelayStillGoesAsTheFirstRemovalSaid) {
    LoadReach();
    engine::Collider& ghost = Thing("Ghost", GetParam().tag);
    reach().OnTriggerEnter(ghost);
    EXPECT_TRUE(Attacking());
    EXPECT_TRUE(ConsoleHas("Ghost IN Attack Range"));
    EXPECT_TRUE(reach().hit);
    EXPECT_TRUE(player().killedEnemy);
    StepSeconds(0.1f);
    reach().OnTriggerExit(ghost);
    EXPECT_FALSE(anim().GetBool("isAttacking"));
    EXPECT_TRUE(anim().GetBool("isIdle"));
    EXPECT_FALSE(player().isAttacking);
    EXPECT_TRUE(ConsoleHas("Ghost OUT Attack Range"));
    EXPECT_TRUE(player().killedEnemy);  // the hit sound once more
    // Now at 0.25 s, still short of the 0.3 s delay.
    StepSeconds(0.15f);
    EXPECT_EQ(RootsNamed("Ghost").size(), 1u);
    // At 0.32 s the ghost is gone; a delay restarted by the exit would have lasted until 0.4 s.
    StepSeconds(0.07f);
    EXPECT_TRUE(RootsNamed("Ghost").empty());
}

INSTANTIATE_TEST_SUITE_P(Table, GhostReachTest,
                         ::testing::Values(GhostCase{"Ghost", "Ghost"},
                                           GhostCase{"EnemyBall", "EnemyBall"}),
                         testing_support::CaseName());

TEST_F(PlayerAttackTest, LeavingBeforeAnyAttackOnlyEndsTheAnimation) {
    LoadReach();
    engine::Collider& ghost = Thing("Ghost", "Ghost");
    // The flag is set by hand with no entry before it, so the exit has an animation to end but no
    // removal to schedule and no hit sound to ask for.
    anim().SetBool("isAttacking", true);
    reach().OnTriggerExit(ghost);
    EXPECT_FALSE(anim().GetBool("isAttacking"));
    EXPECT_TRUE(anim().GetBool("isIdle"));
    EXPECT_FALSE(player().killedEnemy);
    StepSeconds(0.5f);
    EXPECT_EQ(RootsNamed("Ghost").size(), 1u);
    EXPECT_EQ(PlayCount("/Player/HitSound"), 0);
}

TEST_F(PlayerAttackTest, ARagdollEnemyIsKilledComingIntoReachAndAgainLeavingIt) {
    LoadReach({shooter_test::Marker("Post", {5, 0, 10}),
               shooter_test::Enemy("Enemy", {5, 0, 10}, {"/Post"})});
    engine::Collider& enemy = *Object("/Enemy").GetComponent<engine::Collider>();
    reach().OnTriggerEnter(enemy);
    EXPECT_TRUE(Attacking());
    EXPECT_TRUE(ConsoleHas("Ragdoll IN Attack Range"));
    EXPECT_FALSE(Get<game::EnemyController>("/Enemy").GetState());
    reach().OnTriggerExit(enemy);
    // Unlike a ghost's exit, a ragdoll's exit leaves the attack on.
    EXPECT_TRUE(Attacking());
    EXPECT_TRUE(ConsoleHas("Ragdoll OUT Attack Range"));
    // The second kill is not held back by the enemy being dead already: it logs again and drops
    // another coin.
    EXPECT_EQ(ConsoleCount("Player killed Ragdoll"), 2);
    EXPECT_EQ(RootsNamed("Coin").size(), 2u);
    // Both kills happen before any step and raise the same flag, so two kills give one hit sound.
    StepSeconds(0.3f);  // the runner's step turns the flags into sounds
    EXPECT_EQ(PlayCount("/Player/HitSound"), 1);
    EXPECT_EQ(PlayCount("/Player/AttackSound"), 1);
}

TEST_F(PlayerAttackTest, ARagdollWithoutAnEnemyStopsAtTheKillWithTheAttackOn) {
    LoadReach();
    engine::Collider& dummy = Thing("Dummy", "Ragdoll");
    // The flags are set before the kill is tried, so they stay on when the missing enemy makes the
    // call throw.
    EXPECT_THROW(reach().OnTriggerEnter(dummy), engine::MissingReferenceError);
    EXPECT_TRUE(Attacking());
    EXPECT_TRUE(reach().hit);
}

}  // namespace
