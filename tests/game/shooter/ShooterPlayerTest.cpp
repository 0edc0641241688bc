// The shooter player: its x band, keys and stick, firing and the camera shake; the projectile's
// tags, its blast and the kill quota; the second launcher and the held button.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/PointerRouter.h"
#include "engine/ui/Joystick.h"
#include "game/shooter/BulletController.h"
#include "game/shooter/EnemyController.h"
#include "game/shooter/JoyButton.h"
#include "game/shooter/ProjectileLauncher.h"
#include "game/shooter/ShooterScene.h"
#include "support/CaseName.h"
#include "support/ExpectNear.h"

namespace shooter_test {
namespace {

using engine::Vector3;
using testing_support::ExpectNear;

// One row of the movement table: where the shooter starts, what is held, and where a single frame
// must leave it. The stick is given as a fraction of its full tilt.
struct MoveCase {
    const char* name;
    float startX;
    const char* key;  // held through the frame, or ""
    engine::Vector2 stick;
    Vector3 expected;  // from (startX, 0, 0), after one frame of 0.1 s at speed 3
    bool running;      // a refused step still runs
};

class ShooterMoveTest : public ShooterFixture, public ::testing::WithParamInterface<MoveCase> {};

// The stick's press point is the base of the floating stick; the second point tilts it.
void Tilt(engine::Joystick& stick, const engine::Vector2& tilt) {
    // A tilt of 1 lies half the base size from the press point. Scaling by baseSize keeps the
    // table independent of the joystick's size in the scene.
    stick.PointerDown({0, 0});
    stick.PointerMove(tilt * (stick.baseSize / 2));
}

TEST_P(ShooterMoveTest, KeysAndStickMoveWithinTheBandAndAStepThatWouldLeaveItIsRefused) {
    const MoveCase& c = GetParam();
    LoadShooter();
    auto& stick = Get<engine::Joystick>("/Canvas/Stick");
    // Tilt relies on the base appearing where the pointer goes down, which holds for the floating
    // mode.
    EXPECT_EQ(stick.mode, engine::Joystick::Mode::Floating);
    // The position is set after loading because LoadShooter already runs a frame, and the input is
    // queued afterwards so that the one measured frame sees both.
    Object("/Shooter").transform().SetPosition({c.startX, 0, 0});
    // An empty key name means that no key is held in this row.
    if (*c.key) engine().input.QueueKey(c.key, true);
    Tilt(stick, c.stick);
    engine().Frame(0.1f);
    ExpectNear(PositionOf("/Shooter"), c.expected);
    auto& animator = Get<engine::Animator>("/Shooter");
    EXPECT_EQ(animator.GetBool("isRunning"), c.running);
}

// A full step is 3 * 0.1 = 0.3. Ending at 1.3 or -2.4 is allowed, while 1.5 and -2.5 are refused,
// so the limits lie between those values. A refused step leaves x unchanged instead of clamping it
// to the edge. The stick acts as a switch: up to half tilt gives nothing, and beyond it full
// speed. Key and stick are summed, so together they give 0.6, or cancel to nothing and stop the
// running animation.
INSTANTIATE_TEST_SUITE_P(
    Table, ShooterMoveTest,
    ::testing::Values(MoveCase{"RightWithin", 1.0f, "Right", {0, 0}, {1.3f, 0, 0}, true},
                      MoveCase{"RightPastTheBand", 1.2f, "Right", {0, 0}, {1.2f, 0, 0}, true},
                      MoveCase{"LeftPastTheBand", -2.2f, "Left", {0, 0}, {-2.2f, 0, 0}, true},
                      MoveCase{"LeftWithin", -2.1f, "A", {0, 0}, {-2.4f, 0, 0}, true},
                      MoveCase{"ForwardIsFree", 0, "Up", {0, 0}, {0, 0, 0.3f}, true},
                      MoveCase{"HalfTiltIsNothing", 0, "", {0.5f, 0}, {0, 0, 0}, false},
                      MoveCase{"JustPastHalfIsFullSpeed", 0, "", {0.51f, 0}, {0.3f, 0, 0}, true},
                      MoveCase{"StickBackwards", 0, "", {0, -0.8f}, {0, 0, -0.3f}, true},
                      MoveCase{"KeyAndStickAddUp", 0, "Right", {0.9f, 0}, {0.6f, 0, 0}, true},
                      MoveCase{"KeyAndStickCancel", 0, "Left", {0.9f, 0}, {0, 0, 0}, false}),
    testing_support::CaseName());

TEST_F(ShooterFixture, StandingStillIdlesAndStopsTheBody) {
    LoadShooter();
    auto& body = Get<engine::Rigidbody>("/Shooter");
    // A drift given by hand, so that the zero velocity at the end has to come from the idle frame.
    body.velocity = {1, 0, 0};
    auto& animator = Get<engine::Animator>("/Shooter");
    // Loading has already run a frame that may have idled, so the test compares with the count so
    // far instead of expecting 1.
    int idles = animator.TriggerCount("DynIdle");
    Step();
    EXPECT_EQ(animator.TriggerCount("DynIdle"), idles + 1);
    EXPECT_FALSE(animator.GetBool("isRunning"));
    ExpectNear(body.velocity, {0, 0, 0});
}

TEST_F(ShooterFixture, WithoutAJoystickNothingMovesAndEachFrameSaysSo) {
    LoadShooter();
    shooter().joystick = nullptr;
    // The key alone would move the shooter, but without a joystick the frame ignores it too.
    engine().input.QueueKey("Right", true);
    Step(3);
    EXPECT_EQ(ConsoleCount("Joystick null"), 3);
    ExpectNear(PositionOf("/Shooter"), {0, 0, 0});
}

TEST_F(ShooterFixture, EachShotFiresAlongTheWeaponShakesTheCameraAndSounds) {
    LoadShooter();
    // The weapon turns but the muzzle is its sibling, not its child. The shots must therefore
    // still start at (0, 1, 1) while flying towards +x.
    Object("/Shooter/Weapon").transform().SetEulerAngles({0, 90, 0});  // towards +x
    auto& rig = Get<engine::VirtualCamera>("/Shooter");
    shooter().Shoot();
    shooter().Shoot();  // no rate limit
    std::vector<engine::SceneObject*> shots = RootsNamed("Projectile");
    ASSERT_EQ(shots.size(), 2u);
    ExpectNear(shots[0]->transform().position(), {0, 1, 1});
    EXPECT_FLOAT_EQ(rig.noiseAmplitude, 5);
    EXPECT_EQ(SfxPlays(0), 1);  // two starts in one frame are one
    // The push is a force, so it shows in the velocity only once physics has stepped.
    StepPhysics();
    Vector3 velocity = shots[0]->GetComponent<engine::Rigidbody>()->velocity;
    ExpectNear(velocity, {8, 0, 0}, 0.05f);  // 20 N over one 0.02 s step on 0.05 kg
    // The shake keeps its full strength for this long and is over 0.05 s later; it drops to 0
    // without having faded at this check.
    StepSeconds(0.15f);
    EXPECT_FLOAT_EQ(rig.noiseAmplitude, 5);
    StepSeconds(0.05f);
    EXPECT_FLOAT_EQ(rig.noiseAmplitude, 0);
}

TEST_F(ShooterFixture, WithoutARigTheShakeEndsWithAConsoleLine) {
    LoadShooter();
    shooter().virtualCamera = nullptr;
    // Setting the timer directly starts a shake without a shot. The 0.2 s run goes well past its
    // end, so a count of 1 shows that the line is written once and not on every later frame.
    shooter().shakeTimer = 0.05f;
    StepSeconds(0.2f);
    EXPECT_EQ(ConsoleCount("Virtual camera missing: no shake to stop"), 1);
}

// What the projectile does to what it enters, by tag.
class ProjectileTest : public ShooterFixture {
protected:
    // A projectile resting far off, where nothing else reaches.
    game::BulletController& ProjectileAt(const Vector3& at) {
        // The copy is created without any push, so it stays where it is put. Tests then hand it
        // contacts by calling its handlers, and the distance to the thing "touched" does not
        // matter.
        engine::SceneObject& shot = scene().Instantiate(
            engine().scenes.templates().Get("Projectile"), at, engine::IdentityRotation());
        // Runs a frame so that the new projectile has started up before a test calls into it.
        Step();
        return shot.RequireComponent<game::BulletController>();
    }
    engine::Collider& ColliderOf(const std::string& path) {
        return *Object(path).GetComponent<engine::Collider>();
    }
    // This name hides the scene builder of the same name inside the fixture, which is why the
    // tests write shooter_test::Enemy when they build one.
    game::EnemyController& Enemy(const std::string& path) {
        return Get<game::EnemyController>(path);
    }
};

TEST_F(ProjectileTest, AShotAtTheLastEnemyOfTheQuotaCountsItAndWinsTwoSecondsLater) {
    // The only waypoint is the enemy's own position, which keeps it in the line of fire. With a
    // quota of 1, this kill is also the last.
    LoadShooter({Marker("Post", {0, 0, 6}), shooter_test::Enemy("Enemy", {0, 0, 6}, {"/Post"})}, 1);
    shooter().Shoot();
    // The shot leaves z = 1 at 8 units a second and meets the capsule near z = 5.4, after about
    // 0.55 s, so one second covers the flight and the hit.
    StepSeconds(1);
    // The enemy's body and limbs carry several colliders, yet the projectile may go off only once.
    EXPECT_EQ(ConsoleCount("Explosion hit Ragdoll"), 1);
    EXPECT_EQ(ConsoleCount("Impulse generated"), 1);
    EXPECT_FALSE(Enemy("/Enemy").GetState());
    EXPECT_EQ(flow().GetRemainingEnemyCount(), 0);
    EXPECT_TRUE(shooter().playerWin);
    EXPECT_TRUE(RootsNamed("Projectile").empty());
    // The win is already decided here but its view waits. A hit at about 0.55 s shows it at about
    // 2.55 s, between this check and the one at 2.8 s.
    EXPECT_FALSE(IsShown("/Canvas/WinView"));
    StepSeconds(1.8f);
    EXPECT_TRUE(IsShown("/Canvas/WinView"));
}

TEST_F(ProjectileTest, AFallenEnemyIsThrownAboutButNotCountedAgain) {
    LoadShooter({Marker("Post", {15, 0, 15}), shooter_test::Enemy("Enemy", {15, 0, 15}, {"/Post"})},
                3);
    // Killing the enemy directly leaves the quota at 3, as the last check shows; dying does not
    // itself count towards it.
    Enemy("/Enemy").Die();
    ProjectileAt({15, 1, 13}).OnTriggerEnter(ColliderOf("/Enemy"));
    EXPECT_EQ(ConsoleCount("Explosion hit Ragdoll"), 1);
    EXPECT_EQ(flow().GetRemainingEnemyCount(), 3);
}

TEST_F(ProjectileTest, AShotAtAPrisonerKillsItAndLosesTheLevel) {
    // The hostage is an ordinary squad unit, and the tag is what makes the projectile treat it as
    // a prisoner. It stands at z = 6, straight ahead of the weapon.
    json hostage = squad_test::UnitAt("Hostage", "Locals", {0, 0, 6}, "/Templates/Locals");
    hostage["tag"] = "Prisoner";
    LoadShooter(
        {hostage, Node("Templates", json::array(), {squad_test::Template("Locals", "Locals")})});
    shooter().Shoot();
    StepSeconds(1);
    EXPECT_EQ(Get<game::Unit>("/Hostage").state, game::Unit::UnitState::Dead);
    EXPECT_TRUE(player().levelFailed);
    // Losing shows its view within this same second, whereas a win holds its view back for two.
    EXPECT_TRUE(IsShown("/Canvas/LoseView"));
    EXPECT_TRUE(RootsNamed("Projectile").empty());
}

TEST_F(ProjectileTest, OnlyWallsRagdollsAndPrisonersSetItOff) {
    LoadShooter({At(Node("Crate", {{{"type", "BoxCollider"}}}), {15, 0, 15}),
                 At(Node("Wall", {{{"type", "BoxCollider"}}}), {-15, 0, 15})});
    // Crate and wall have the same collider, so the tag is the only difference that can decide the
    // outcome.
    Object("/Wall").tag = "Wall";
    game::BulletController& shot = ProjectileAt({15, 1, 13});
    shot.OnTriggerEnter(ColliderOf("/Crate"));
    // Stepping before the count lets a removal take effect, so a crate that wrongly set off the
    // shot would be noticed. The same shot must then still respond to the wall.
    Step();
    EXPECT_EQ(RootsNamed("Projectile").size(), 1u);
    shot.OnTriggerEnter(ColliderOf("/Wall"));
    Step();
    EXPECT_TRUE(ConsoleHas("Explosion"));
    EXPECT_TRUE(RootsNamed("Projectile").empty());
}

TEST_F(ProjectileTest, AWallHitAsASolidContactDetonatesToo) {
    LoadShooter({At(Node("Wall", {{{"type", "BoxCollider"}}}), {-15, 0, 15})});
    Object("/Wall").tag = "Wall";
    game::BulletController& shot = ProjectileAt({15, 1, 13});
    // A solid collider reports through the collision handler instead of the trigger one, so the
    // wall has to be recognised on both paths.
    engine::Collision contact;
    contact.gameObject = &Object("/Wall");
    shot.OnCollisionEnter(contact);
    Step();
    EXPECT_EQ(ConsoleCount("Explosion"), 1);
    EXPECT_TRUE(RootsNamed("Projectile").empty());
}

// Bodies around a blast at (15, 1, 15): the push falls off with distance, lifts, ends at the
// radius (5), frees kinematic bodies, and comes once per collider a body has in reach.
TEST_F(ProjectileTest, TheBlastPushesBodiesInReachLessTheFartherTheyAre) {
    // The bodies start kinematic and without gravity, so whatever speed they have afterwards comes
    // from the blast.
    auto body = [](const std::string& name, const Vector3& at, bool twin = false) {
        json components = {{{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}},
                           {{"type", "SphereCollider"}, {"radius", 0.2}}};
        // The second collider sits on the same body and gives it a second push.
        if (twin) components.push_back({{"type", "BoxCollider"}, {"size", {0.3, 0.3, 0.3}}});
        return At(Node(name, components), at);
    };
    // Measured from the blast, Near is 1 away, Mid and Twin are 3 away on opposite sides, and Far
    // is 6 away, outside the radius even with its 0.2 sphere.
    LoadShooter({body("Near", {16, 1, 15}), body("Mid", {18, 1, 15}),
                 body("Twin", {12, 1, 15}, true), body("Far", {21, 1, 15}),
                 At(Node("Wall", {{{"type", "BoxCollider"}}}), {-15, 0, 15})});
    Object("/Wall").tag = "Wall";
    // The wall is 30 units away and only sets the shot off. The blast is centred on the
    // projectile, not on what it touched.
    ProjectileAt({15, 1, 15}).OnTriggerEnter(ColliderOf("/Wall"));
    ASSERT_EQ(RootsNamed("Blast").size(), 1u);
    ExpectNear(RootsNamed("Blast")[0]->transform().position(), {15, 1, 15});
    StepPhysics();
    auto velocity = [&](const char* path) { return Get<engine::Rigidbody>(path).velocity; };
    float near = glm::length(velocity("/Near")), mid = glm::length(velocity("/Mid"));
    EXPECT_GT(near, mid);
    EXPECT_GT(mid, 0);
    // Seen from a point 130 lower, Near lies 1 across and 130 up, so the push is almost vertical
    // and far exceeds the factor of 10.
    EXPECT_GT(velocity("/Near").y, 10 * velocity("/Near").x);  // lifted, 130 below the blast
    // Twin is as far away as Mid, so its two colliders should give it twice the speed, within a
    // small tolerance.
    EXPECT_NEAR(glm::length(velocity("/Twin")), 2 * mid, 0.05f * mid);
    EXPECT_FALSE(Get<engine::Rigidbody>("/Mid").isKinematic);
    // Bodies are freed only within reach; one outside stays kinematic and does not move.
    EXPECT_TRUE(Get<engine::Rigidbody>("/Far").isKinematic);
    ExpectNear(velocity("/Far"), {0, 0, 0});
    // The effect is gone well before the lifetime of 1 in its template, so its removal does not
    // wait for that.
    StepSeconds(0.35f);
    EXPECT_TRUE(RootsNamed("Blast").empty());
}

TEST_F(ShooterFixture, TheSecondLauncherFiresAlongItsSpawnPointsUpDirection) {
    LoadShooter({At(Node("Launcher",
                         {{{"type", "ProjectileLauncher"},
                           {"projectileTemplate", "Projectile"},
                           {"projectileSpawnLocation", "/Launcher/Tube"},
                           {"launchPower", 20}}},
                         {Node("Tube")}),
                    {15, 0, 15})});
    // With this turn the tube's forward axis points straight down, so a flight along +z can only
    // come from its up axis.
    Object("/Launcher/Tube").transform().SetEulerAngles({90, 0, 0});  // up turned to +z
    Get<game::ProjectileLauncher>("/Launcher").Launch();
    std::vector<engine::SceneObject*> shots = RootsNamed("Projectile");
    ASSERT_EQ(shots.size(), 1u);
    ExpectNear(shots[0]->transform().eulerAngles(), {90, 0, 0}, 1e-3f);
    StepPhysics();
    // The same sum as for the shooter's weapon: 20 N * 0.02 s / 0.05 kg = 8.
    ExpectNear(shots[0]->GetComponent<engine::Rigidbody>()->velocity, {0, 0, 8}, 0.05f);
}

TEST_F(ShooterFixture, TheFireButtonIsHeldFromPressToRelease) {
    json fire = Node("Fire", {{{"type", "RectTransform"}, {"sizeDelta", {300, 300}}},
                              {{"type", "Button"}},
                              {{"type", "JoyButton"}}});
    LoadScene({{"objects", {Node("Canvas", {{{"type", "Canvas"}}}, {fire})}}});
    // The router has to stay alive through both frames, since it carries the queued touches to the
    // button.
    engine::PointerRouter router(engine());
    auto& button = Get<game::JoyButton>("/Canvas/Fire");
    engine().input.QueueTouch(0, engine::TouchPhase::Began, {270, 480});
    Step();
    EXPECT_TRUE(button.pressed);
    // The finger id is the same as for the press, which ties this release to the button although
    // the point lies elsewhere. Without that the button would stay held.
    engine().input.QueueTouch(0, engine::TouchPhase::Ended, {500, 900});  // let go elsewhere
    Step();
    EXPECT_FALSE(button.pressed);
}

}  // namespace
}  // namespace shooter_test
