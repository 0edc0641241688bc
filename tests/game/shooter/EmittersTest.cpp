// The emitters' timing, directions and clean-up; the enemy ball's chase and the fireball's
// touch.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/shooter/EnemyBall.h"
#include "game/shooter/HurtPlayerByFireBall.h"
#include "game/shooter/ShooterScene.h"
#include "support/ExpectNear.h"

namespace shooter_test {
namespace {

using engine::Vector3;
using testing_support::ExpectNear;

// Each test loads one spawner, advances the game clock to chosen times and counts the copies in
// the scene. Sampling shortly before and after a due time pins the moment of a throw without
// relying on an exact frame.
class EmittersTest : public ShooterFixture {
protected:
    // An emitter far from everything, turned so its forward is +x and its right is -z.
    void LoadEmitter(json emitter) {
        json node = At(Node("Emitter", {std::move(emitter)}), {15, 1, 15});
        node["transform"]["rotation"] = {0, 90, 0};
        LoadShooter({node});
    }
    // Counts the copies that exist now, not all that were ever thrown, so a copy that has been
    // removed lowers the number.
    size_t Thrown() { return RootsNamed("Fireball").size(); }
    // How many had been thrown at each of these times of the game clock.
    std::vector<size_t> ThrownAt(const std::vector<float>& seconds) {
        std::vector<size_t> counts;
        for (float at : seconds) {
            // The times are absolute, so only the gap from the current clock is stepped. They must
            // therefore be given in ascending order: after 1.95, an entry of 2.05 steps about 0.1
            // s.
            StepSeconds(at - static_cast<float>(engine().time.unscaledTime));
            counts.push_back(Thrown());
        }
        return counts;
    }
    Vector3 VelocityOf(const engine::SceneObject* thrown) {
        return thrown->GetComponent<engine::Rigidbody>()->velocity;
    }
};

TEST_F(EmittersTest, AFireballThrowsBackwardsTwoSecondsInAndEveryFourSecondsAfter) {
    LoadEmitter({{"type", "Fireball"}, {"ftemplate", "Fireball"}});
    // Throws fall at 2, 6 and 10 s, and each pair of samples stands 0.05 s either side of one.
    EXPECT_EQ(ThrownAt({1.95f, 2.05f, 5.95f, 6.05f, 9.95f, 10.05f}),
              (std::vector<size_t>{0, 1, 1, 2, 2, 3}));
    std::vector<engine::SceneObject*> thrown = RootsNamed("Fireball");
    ExpectNear(VelocityOf(thrown.back()), {-2, 0, 0}, 0.01f);  // impulse 2 on 1 kg, along -f
    // The copy keeps an unturned rotation; the emitter's own 90 degrees affect only the direction
    // of the throw.
    ExpectNear(thrown.back()->transform().eulerAngles(), {0, 0, 0});
}

TEST_F(EmittersTest, FourWaysThrowsEachEnabledDirectionUpFirstAndRemovesEachTenSecondsOn) {
    LoadEmitter({{"type", "Fireball4Dir"},
                 {"ftemplate", "Fireball"},
                 {"spawnInterval", 3},
                 {"throwForce", 4},
                 {"directionLeft", true},
                 {"directionUp", true}});
    EXPECT_EQ(ThrownAt({1.95f, 2.05f}), (std::vector<size_t>{0, 2}));
    std::vector<engine::SceneObject*> first = RootsNamed("Fireball");
    // The references outlive the objects and turn false once these are destroyed, which the raw
    // pointers in the vector could not show. The order matters: index 0 is the upward throw.
    engine::Ref<engine::SceneObject> up(first[0]), left(first[1]);
    // A physics step makes sure the impulse has reached the velocities before they are read.
    StepPhysics();
    ExpectNear(VelocityOf(up.Get()), {4, 0, 0}, 0.01f);                // +f
    ExpectNear(VelocityOf(left.Get()), {0, 0, 4}, 0.01f);              // -r
    // Four volleys of two make 8 by 11.9 s. The pair from 2 s goes at 12 s, leaving 6.
    EXPECT_EQ(ThrownAt({11.9f, 12.1f}), (std::vector<size_t>{8, 6}));  // 2, 5, 8, 11 s
    EXPECT_FALSE(up);
    EXPECT_FALSE(left);
}

TEST_F(EmittersTest, TheBotEnemySpawnerLaunchesEveryIntervalFromTheFirstAndKeepsTheCopies) {
    LoadEmitter({{"type", "SpawnBotEnemy"},
                 {"ftemplate", "Fireball"},
                 {"spawnInterval", 3},
                 {"directionDown", true}});
    // Unlike the fireball emitters, the first launch waits a full interval: 3, 6, 9 and so on up
    // to 21 s, which makes 7. The first copy is then 18 s old and still counted, so nothing is
    // removed.
    EXPECT_EQ(ThrownAt({2.95f, 3.05f, 6.05f, 9.05f, 21.05f}), (std::vector<size_t>{0, 1, 2, 3, 7}));
    StepPhysics();
    ExpectNear(VelocityOf(RootsNamed("Fireball").back()), {-2, 0, 0}, 0.01f);  // -f
}

TEST_F(EmittersTest, TheTimedSpawnerDropsAlongItsDownwardAxisEveryFourSeconds) {
    json node =
        At(Node("Emitter", {{{"type", "SpawnManagerTimed"}, {"enemyTemplate", "Fireball"}}}),
           {15, 1, 15});
    // Tilting by 90 degrees about x turns the local up axis to +z, so the emitter's own downward
    // axis is horizontal and cannot be mistaken for world down.
    node["transform"]["rotation"] = {90, 0, 0};
    LoadShooter({node});
    EXPECT_EQ(ThrownAt({1.95f, 2.05f, 6.05f}), (std::vector<size_t>{0, 1, 2}));
    Vector3 down = -Object("/Emitter").transform().up();
    StepPhysics();
    ExpectNear(VelocityOf(RootsNamed("Fireball").back()), down * 2.0f, 0.01f);
}

TEST_F(EmittersTest, TheSpawnerScattersTwentyEnemiesOverTheSquareWhereverItStands) {
    // LoadShooter has no way to add a template, so the scene is loaded directly with "Dummy"
    // appended. The Step that LoadShooter would have made must then follow by hand.
    LoadScenes(
        {ShooterScene({At(Node("Spawner", {{{"type", "SpawnManager"}, {"enemyTemplate", "Dummy"}}}),
                          {60, 5, -60})})},
        [] {
            auto templates = ShooterTemplates();
            json dummy = Node("Dummy");
            // A turn of 45 degrees in the template shows that the copies keep its rotation.
            dummy["transform"] = {{"rotation", {0, 45, 0}}};
            templates.emplace_back("Dummy", dummy);
            return templates;
        }());
    Step();
    std::vector<engine::SceneObject*> dummies = RootsNamed("Dummy");
    ASSERT_EQ(dummies.size(), 20u);
    float spreadX = 0;
    for (engine::SceneObject* dummy : dummies) {
        Vector3 at = dummy->transform().position();
        EXPECT_FLOAT_EQ(at.y, 0.64f);
        // The spawner stands at x = 60 and z = -60, so staying within 20 of the origin proves that
        // its own position is not added.
        EXPECT_LE(std::abs(at.x), 20);
        EXPECT_LE(std::abs(at.z), 20);
        spreadX = std::max(spreadX, std::abs(at.x));
        ExpectNear(dummy->transform().eulerAngles(), {0, 45, 0}, 1e-3f);
    }
    // With an even spread each enemy has a 1 in 4 chance of lying within 5 of the middle, so all
    // twenty doing so is practically impossible.
    EXPECT_GT(spreadX, 5);  // scattered, not stacked
}

TEST_F(EmittersTest, AnEnemyBallRollsAfterThePlayerAndGoesShortlyAfterTouchingIt) {
    json ball = At(Node("Ball", {{{"type", "Rigidbody"}, {"useGravity", false}},
                                 {{"type", "SphereCollider"}, {"radius", 0.3}},
                                 {{"type", "EnemyBall"}, {"speed", 2}}}),
                   {1, 0.5f, 12});
    ball["tag"] = "EnemyBall";
    LoadShooter({ball});
    StepSeconds(0.5f);
    Vector3 velocity = Get<engine::Rigidbody>("/Ball").velocity;
    Vector3 towards = glm::normalize(runner_test::kRunnerStart - Vector3(1, 0.5f, 12));
    // The dot product exceeds 0.9 of the speed only when the heading is within about 26 degrees of
    // the player.
    EXPECT_GT(glm::dot(velocity, towards), 0.9f * glm::length(velocity));
    EXPECT_GT(glm::length(velocity), 0.5f);  // 2 N on 1 kg for half a second

    auto& enemyBall = Get<game::EnemyBall>("/Ball");
    // The contact is built by hand with just the object touched, so the reaction is tested without
    // waiting for the ball to arrive.
    engine::Collision touch;
    touch.gameObject = &Thing("Rock", "Untagged").gameObject();
    enemyBall.OnCollisionEnter(touch);
    EXPECT_FALSE(ConsoleHas("Player hurt.."));
    touch.gameObject = &Object("/Player");
    enemyBall.OnCollisionEnter(touch);
    EXPECT_EQ(ConsoleCount("Player hurt.."), 1);
    // The ball is still there after 0.05 s and gone after 0.12 s, which brackets the delay.
    StepSeconds(0.05f);
    EXPECT_EQ(RootsNamed("Ball").size(), 1u);
    StepSeconds(0.07f);
    EXPECT_TRUE(RootsNamed("Ball").empty());
}

TEST_F(EmittersTest, AFireballGoesAtOnceWhenItTouchesThePlayerAndOnlyThen) {
    LoadShooter({At(Node("Fireball", {{{"type", "HurtPlayerByFireBall"}}}), {15, 1, 15})});
    auto& fireball = Get<game::HurtPlayerByFireBall>("/Fireball");
    fireball.OnTriggerEnter(Thing("Rock", "Untagged"));
    // The step gives a removal time to take effect; without it the next check would pass even if
    // the rock had set one off.
    Step();
    EXPECT_EQ(RootsNamed("Fireball").size(), 1u);
    // The name differs from the real player's on purpose: the tag alone has to be enough.
    fireball.OnTriggerEnter(Thing("Someone", "Player"));
    EXPECT_TRUE(ConsoleHas("Player hurt.."));
    Step();
    EXPECT_TRUE(RootsNamed("Fireball").empty());
}

}  // namespace
}  // namespace shooter_test
