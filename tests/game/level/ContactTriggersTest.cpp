/*
 * Checks which objects the level's triggers and collision scripts react to: by name, by tag, by a
 * chosen body or by being an enemy. Most tests load the volumes, make an object with a given name
 * and tag, and call the hook directly, so each check depends on the object handed in and not on
 * how the physics meets it. Reactions are read from bells that the events ring, from console lines
 * and from the runner's state. The cannon ball's first hit is the exception and comes from a real
 * fall.
 */
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/ActivateObject.h"
#include "game/level/AnyVolumeTrigger.h"
#include "game/level/BridgeTrigger.h"
#include "game/level/DeathZone.h"
#include "game/level/ObjectKiller.h"
#include "game/level/SimpleTrigger.h"
#include "game/level/TargetCollision.h"
#include "game/level/TriggerScene.h"
#include "game/shooter/EnemyController.h"
#include "game/shooter/ShooterScene.h"

namespace level_test {
namespace {

using runner_test::At;
using runner_test::Node;
using State = game::Player::PlayerStateType;

// A ball that has a body but no gravity, so it stays where it is put.
json Body(const std::string& name, const engine::Vector3& at) {
    return At(
        Node(name, {{{"type", "SphereCollider"}}, {{"type", "Rigidbody"}, {"useGravity", false}}}),
        at);
}

class ContactTriggersTest : public TriggerFixture {
protected:
    // Leaves the collider unset, for reactions that need no more than the object. The overload
    // below fills in both.
    engine::Collision ContactWith(const std::string& path) {
        engine::Collision collision;
        collision.gameObject = &Object(path);
        return collision;
    }
    engine::Collision ContactWith(engine::Collider& other) {
        engine::Collision collision;
        collision.gameObject = &other.gameObject();
        collision.collider = &other;
        return collision;
    }
    // Both the failed level and the death state have to be set, so a half finished death does not
    // count.
    bool RunnerDied() { return player().levelFailed && player().state == State::DEATH; }
};

// The runner is known by its name to the volumes and bridges, by its tag to the rest.
TEST_F(ContactTriggersTest, TaggedPlayerWithAnotherNameReachesOnlyTheTagCheckingVolumes) {
    LoadTriggers(
        {TriggerBox("Any", {60, 0, 0},
                    {{{"type", "AnyVolumeTrigger"}, {"OnVolumeEnterEvent", Ring("/EnterBell")}}}),
         TriggerBox("Bridge", {70, 0, 0},
                    {{{"type", "MeshRenderer"}, {"enabled", false}},
                     {{"type", "BridgeTrigger"}, {"missionType", 1}}}),
         TriggerBox("Switch", {80, 0, 0},
                    {{{"type", "ActivateObject"}, {"onPressedEvent", Ring("/ExitBell")}}}),
         TriggerBox("Pit", {90, 0, 0}, {{{"type", "DeathZone"}}})});
    // Named "Runner" but tagged "Player", so a check by name fails where a check by tag passes.
    engine::Collider& runner = Thing("Runner", "Player");
    Get<game::AnyVolumeTrigger>("/Any").OnTriggerEnter(runner);
    Get<game::BridgeTrigger>("/Bridge").OnTriggerEnter(runner);
    EXPECT_EQ(PlayCount("/EnterBell"), 0);
    // The renderer was loaded disabled, so a bridge that had reacted could be seen here.
    EXPECT_FALSE(Get<engine::MeshRenderer>("/Bridge").enabled());
    EXPECT_EQ(Cleared(1), 0);

    Get<game::ActivateObject>("/Switch").OnTriggerEnter(runner);
    EXPECT_EQ(PlayCount("/ExitBell"), 1);
    EXPECT_TRUE(ConsoleHas("Player onPressedEvent Invoked"));
    Get<game::DeathZone>("/Pit").OnTriggerEnter(runner);
    EXPECT_TRUE(RunnerDied());
    EXPECT_TRUE(ConsoleHas("Game Over"));
    // The pit also plays its sound, and exactly once.
    EXPECT_EQ(PlayCount("/AudioManager/Sfx1"), 1);
}

// The reverse of the test above: the right name with the wrong tag gets no reaction from the
// volumes that check tags.
TEST_F(ContactTriggersTest, NamedPlayerWithoutTheTagNeitherPressesNorDies) {
    LoadTriggers({TriggerBox("Switch", {80, 0, 0},
                             {{{"type", "ActivateObject"}, {"onPressedEvent", Ring("/ExitBell")}}}),
                  TriggerBox("Pit", {90, 0, 0}, {{{"type", "DeathZone"}}})});
    engine::Collider& namesake = Thing("Player", "Untagged");
    Get<game::ActivateObject>("/Switch").OnTriggerEnter(namesake);
    Get<game::DeathZone>("/Pit").OnTriggerEnter(namesake);
    EXPECT_EQ(PlayCount("/ExitBell"), 0);
    EXPECT_FALSE(ConsoleHas("Player onPressedEvent Invoked"));
    EXPECT_FALSE(RunnerDied());
}

// One row: the body the trigger is set to, the object that enters, and how often the bell must
// ring.
struct SimpleCase {
    const char* triggerBody;  // path, or empty for none
    const char* entering;
    int rings;
};

TEST_F(ContactTriggersTest, SimpleTriggerFiresOnlyForItsChosenBody) {
    // The last two rows leave the trigger without a body. The wall has no Rigidbody either, so
    // this row makes sure that a missing body on both sides does not count as a match.
    const SimpleCase cases[] = {
        {"/Ball", "/Ball", 1}, {"/Ball", "/Stone", 0}, {"", "/Ball", 0}, {"", "/Wall", 0}};
    for (const SimpleCase& c : cases) {
        json trigger = {{"type", "SimpleTrigger"}, {"onTriggerEnter", Ring("/EnterBell")}};
        // The field is left out altogether when the row names no body.
        if (*c.triggerBody) trigger["triggerBody"] = c.triggerBody;
        json wall = At(Node("Wall", {{{"type", "BoxCollider"}}}), {0, 0, 40});
        // Loaded anew for each row, so the bell's count starts from zero and rings can be compared
        // as it stands.
        LoadTriggers({TriggerBox("Gate", {100, 0, 0}, {trigger}), Body("Ball", {0, 0, 50}),
                      Body("Stone", {0, 0, 60}), wall});
        Get<game::SimpleTrigger>("/Gate").OnTriggerEnter(
            *Object(c.entering).GetComponent<engine::Collider>());
        EXPECT_EQ(PlayCount("/EnterBell"), c.rings) << c.triggerBody << " <- " << c.entering;
    }
}

// The collision hook goes by colliderTag, here "Crate", and the trigger hook by "Prisoner". The
// last step sends a crate through the trigger hook to show that the chosen tag does not count
// there.
TEST_F(ContactTriggersTest, TargetCollisionFiresForItsTagAndForPrisoners) {
    LoadTriggers({TriggerBox("Target", {100, 0, 0},
                             {{{"type", "TargetCollision"},
                               {"colliderTag", "Crate"},
                               {"onCollisionEvent", Ring("/EnterBell")}}})});
    auto& target = Get<game::TargetCollision>("/Target");
    target.OnCollisionEnter(ContactWith(Thing("Box", "Crate")));
    EXPECT_EQ(PlayCount("/EnterBell"), 1);
    // The last two lines in order: the message for a matching tag comes first, then the one that
    // any collision writes. The text says "Player" whatever the tag is, here a crate.
    std::vector<std::string> tail(ConsoleLines().end() - 2, ConsoleLines().end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Target collided with Player", "Collision"}));

    Step();
    target.OnCollisionEnter(ContactWith(Thing("Rock", "Obstacle")));
    EXPECT_EQ(PlayCount("/EnterBell"), 1);
    // The rock adds the general line but not the one for a match, so the counts part at 2 and 1.
    EXPECT_EQ(ConsoleCount("Collision"), 2);
    EXPECT_EQ(ConsoleCount("Target collided with Player"), 1);

    target.OnTriggerEnter(Thing("Hostage", "Prisoner"));
    EXPECT_EQ(PlayCount("/EnterBell"), 2);
    Step();
    target.OnTriggerEnter(Thing("Box", "Crate"));
    EXPECT_EQ(PlayCount("/EnterBell"), 2);
}

// A cannon ball falls onto a ragdoll enemy and kills it.
TEST_F(ContactTriggersTest, CannonBallKillsTheRagdollEnemyItHitsAndNamesWhatItHits) {
    // The ball hangs 3 units above the enemy's feet and falls under gravity, so this hit goes
    // through the physics.
    json ball = At(
        Node("CannonBall", {{{"type", "SphereCollider"}, {"radius", 0.25}},
                            {{"type", "Rigidbody"}},
                            {{"type", "ObjectKiller"}, {"onCollisionEvent", Ring("/EnterBell")}}}),
        {200, 3, 0});
    LoadTriggers({ball, shooter_test::Marker("Post", {200, 0, 0}),
                  shooter_test::Enemy("Goblin", {200, 0, 0}, {"/Post"}, {"Spark"}, "Untagged")});
    StepSeconds(1);
    EXPECT_EQ(ConsoleCount("Ragdoll Hit by Cannon Ball"), 1);
    EXPECT_EQ(ConsoleCount("Player killed Ragdoll"), 1);
    // A false state means the enemy is dead.
    EXPECT_FALSE(Get<game::EnemyController>("/Goblin").GetState());
    EXPECT_EQ(ConsoleCount("Collided with: Goblin"), 1);
    // The hit on the enemy does not ring the ball's own event.
    EXPECT_EQ(PlayCount("/EnterBell"), 0);

    auto& killer = Get<game::ObjectKiller>("/CannonBall");
    // This contact carries no collider, so the object alone has to be enough. The ragdoll line
    // stays at one and just the name is written.
    killer.OnCollisionEnter(ContactWith("/Player"));
    EXPECT_EQ(ConsoleCount("Ragdoll Hit by Cannon Ball"), 1);
    EXPECT_EQ(ConsoleLines().back(), "Collided with: Player");
    // A "Ragdoll" that is no enemy stops the reaction at the kill.
    engine::Collider& dummy = Thing("Dummy", "Ragdoll");
    // The hit is logged before the missing enemy is noticed, so the count rises to 2, while the
    // exception keeps the line with the name from being written.
    EXPECT_THROW(killer.OnCollisionEnter(ContactWith(dummy)), engine::MissingReferenceError);
    EXPECT_EQ(ConsoleCount("Ragdoll Hit by Cannon Ball"), 2);
    EXPECT_FALSE(ConsoleHas("Collided with: Dummy"));
}

}  // namespace
}  // namespace level_test
