/*
 * Builds small scenes from JSON nodes, runs them in fixed physics steps and checks which trigger
 * and collision hooks fire, on which object and on which step. Recorder components on the nodes
 * append lines of the form "Receiver.Hook(Other)" to a shared contact log, and collision hooks
 * also leave a detailed record with contacts and velocities. The logs keep growing through a test,
 * so many tests clear the contact log after the enter phase to look at later events alone. Where
 * both sides of a pair report, the lines are usually counted or sorted first, so the order between
 * the two sides is not part of the expectation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Collider;
using engine::Rigidbody;

using PhysicsEventsTest = PhysicsFixture;

// A ball moving at 5 m/s along x without gravity, from x = `startX`.
json Ball(float startX, json extra = json::array()) {
    json components = {Sphere(0.5f), Body({{"useGravity", false}, {"velocity", Vec({5, 0, 0})}}),
                       Recording()};
    for (auto& c : extra) components.push_back(c);
    return Node("Ball", {startX, 0, 0}, components);
}

// [first, stays..., last] with the same middle hook: returns the number of stays, or -1.
int StaysBetween(const std::vector<std::string>& lines, const std::string& enter,
                 const std::string& stay, const std::string& exit) {
    // The size check comes first because front() and back() need a non-empty vector. It also
    // rejects a lone enter line that has no exit.
    if (lines.size() < 2 || lines.front() != enter || lines.back() != exit) return -1;
    // Writing the bound as i + 1 < size() avoids unsigned subtraction and leaves out the exit
    // line. For {enter, stay, stay, exit} the loop checks indices 1 and 2, and the function
    // returns 4 - 2 = 2.
    for (size_t i = 1; i + 1 < lines.size(); ++i)
        if (lines[i] != stay) return -1;
    return static_cast<int>(lines.size()) - 2;
}

TEST_F(PhysicsEventsTest, BodyPassingThroughATriggerGetsEnterThenStaysThenExit) {
    LoadScene(SceneOf({Node("Zone", {0, 0, 0}, {Box({1, 1, 1}, true), Recording()}), Ball(-3)}));
    StepPhysics(60);  // 1.2 s: from x = -3 to x = 3

    // The ball overlaps the zone while its centre is within 1 of the zone's: 2 m at 5 m/s.
    int zoneStays = StaysBetween(LinesOf("Zone"), "Zone.OnTriggerEnter(Ball)",
                                 "Zone.OnTriggerStay(Ball)", "Zone.OnTriggerExit(Ball)");
    int ballStays = StaysBetween(LinesOf("Ball"), "Ball.OnTriggerEnter(Zone)",
                                 "Ball.OnTriggerStay(Zone)", "Ball.OnTriggerExit(Zone)");
    // At 0.1 m per step, 2 m of overlap lasts about 20 steps. The first of them gives the enter,
    // which leaves about 19 stays, and the margin of two absorbs rounding at the edges. A
    // malformed sequence yields -1 and fails here, with the log printed.
    EXPECT_GE(zoneStays, 17) << ::testing::PrintToString(ContactLog());
    EXPECT_LE(zoneStays, 21);
    EXPECT_EQ(zoneStays, ballStays);
    EXPECT_EQ(CountOf("Zone.OnCollisionEnter(Ball)"), 0);

    // The enter came on the step after the ball's surface reached the zone's.
    ContactLog().clear();
    // With the pair over, 20 more steps must add no lines. They carry the ball another 2 m to x =
    // 5, which also shows that passing through the trigger did not slow it.
    StepPhysics(20);
    EXPECT_TRUE(ContactLog().empty());
    EXPECT_NEAR(PositionOf("/Ball").x, 3 + 0.1f * 20, 1e-3f);
}

// The ball is kinematic and has no velocity, so it moves only when the test places it. That ties
// each event to an exact step, unlike the moving ball, where the number of stays needs a
// tolerance.
TEST_F(PhysicsEventsTest, EnterComesOnTheFirstStepOfOverlapAndStayOnEveryLaterOne) {
    LoadScene(SceneOf(
        {Node("Zone", {0, 0, 0}, {Box({1, 1, 1}, true), Recording()}),
         Node("Ball", {-3, 0, 0}, {Sphere(0.5f), Body({{"isKinematic", true}}), Recording()})}));
    StepPhysics(2);
    EXPECT_TRUE(ContactLog().empty());
    // At x = 0.5 the centre is within 1 of the zone's (half the box plus the radius), so the
    // shapes overlap. Setting the position only moves the object, and the enter is looked for
    // after the next step.
    Object("/Ball").transform().SetPosition({0.5f, 0, 0});
    StepPhysics(1);
    EXPECT_EQ(LinesOf("Zone"), Lines("Zone.OnTriggerEnter(Ball)"));
    StepPhysics(3);
    EXPECT_EQ(CountOf("Zone.OnTriggerStay(Ball)"), 3);
    EXPECT_EQ(CountOf("Ball.OnTriggerStay(Zone)"), 3);
    Object("/Ball").transform().SetPosition({3, 0, 0});
    StepPhysics(1);
    EXPECT_EQ(LinesOf("Zone").back(), "Zone.OnTriggerExit(Ball)");
    EXPECT_EQ(LinesOf("Ball").back(), "Ball.OnTriggerExit(Zone)");
    // The total rules out stray lines: one enter per side, three stays on each of the two sides
    // and one exit per side make 1 + 1 + 6 + 2 = 10.
    EXPECT_EQ(ContactLog().size(), 1u + 1u + 3u * 2 + 2u);
}

// Here the trigger is on the moving body and the solid collider is static. One trigger in the pair
// is enough for trigger hooks on both sides, even though neither object is dynamic.
TEST_F(PhysicsEventsTest, KinematicTriggerMovedByCodeEntersAStaticVolume) {
    LoadScene(SceneOf({Node("Wall", {5, 0, 0}, {Box({2, 2, 2}), Recording()}),
                       Node("Probe", {0, 0, 0},
                            {Sphere(0.5f, true), Body({{"isKinematic", true}}), Recording()})}));
    StepPhysics(3);
    EXPECT_TRUE(ContactLog().empty());

    // The wall spans x = 4 to 6, so this jump puts the probe at its centre without passing through
    // the space between. Overlap is judged where the body stands at the step.
    Object("/Probe").transform().SetPosition({5, 0, 0});
    StepPhysics(1);
    EXPECT_EQ(CountOf("Wall.OnTriggerEnter(Probe)"), 1);
    EXPECT_EQ(CountOf("Probe.OnTriggerEnter(Wall)"), 1);
    EXPECT_EQ(PositionOf("/Probe"), Vector3(5, 0, 0));  // a kinematic body stays where code puts it

    Object("/Probe").transform().SetPosition({-5, 0, 0});
    StepPhysics(1);
    EXPECT_EQ(CountOf("Wall.OnTriggerExit(Probe)"), 1);
    EXPECT_EQ(CountOf("Probe.OnTriggerExit(Wall)"), 1);
}

// The reverse of the probe case: the static side is the trigger and the kinematic body is solid.
// Comparing the whole log also shows that no collision hook fires and that neither side hears the
// enter twice.
TEST_F(PhysicsEventsTest, KinematicBodyMovedByCodeEntersAStaticTriggerVolume) {
    LoadScene(
        SceneOf({Node("Volume", {5, 0, 0}, {Box({2, 2, 2}, true), Recording()}),
                 Node("Cart", {0, 0, 0}, {Box(), Body({{"isKinematic", true}}), Recording()})}));
    StepPhysics(2);
    Object("/Cart").transform().Translate({5, 0, 0});
    StepPhysics(1);
    EXPECT_EQ(Sorted(ContactLog()),
              Sorted("Volume.OnTriggerEnter(Cart)", "Cart.OnTriggerEnter(Volume)"));
}

TEST_F(PhysicsEventsTest, KinematicTriggerMovedThroughItsParentEntersAStaticVolume) {
    LoadScene(
        SceneOf({Node("Wall", {5, 0, 0}, {Box({2, 2, 2}), Recording()}),
                 Node("Mover", {0, 0, 0}, json::array(),
                      {Node("Probe", {0, 1, 0},
                            {Sphere(0.5f, true), Body({{"isKinematic", true}}), Recording()})})}));
    StepPhysics(2);
    EXPECT_TRUE(ContactLog().empty());
    // Only the parent is moved. The probe's local offset (0, 1, 0) is added to (5, -1, 0), giving
    // the world position (5, 0, 0) in the middle of the wall, so physics must pick up pose changes
    // made higher in the hierarchy.
    Object("/Mover").transform().SetPosition({5, -1, 0});
    StepPhysics(1);
    EXPECT_EQ(Sorted(ContactLog()),
              Sorted("Wall.OnTriggerEnter(Probe)", "Probe.OnTriggerEnter(Wall)"));
}

// A collider belongs to the nearest body it is attached to, here the one on its parent. An event
// then goes to the collider's own object and also to the body's object, while the other side gets
// a single event naming the child.
TEST_F(PhysicsEventsTest, TriggerOnAChildOfAKinematicBodyReportsToTheChildAndTheBodyObject) {
    LoadScene(SceneOf({Node("Wall", {5, 0, 0}, {Box({2, 2, 2}), Recording()}),
                       Node("Cart", {0, 0, 0}, {Body({{"isKinematic", true}}), Recording()},
                            {Node("Sensor", {0, 0, 1}, {Sphere(0.5f, true), Recording()})})}));
    EXPECT_EQ(Get<engine::SphereCollider>("/Cart/Sensor").attachedRigidbody(), &BodyAt("/Cart"));
    StepPhysics(2);
    // With the sensor's local z of 1, moving the cart to z = -1 puts the sensor at (5, 0, 0), the
    // wall's centre. The cart has no collider of its own, so its line can only come from the
    // sensor.
    Object("/Cart").transform().SetPosition({5, 0, -1});
    StepPhysics(1);
    EXPECT_EQ(Sorted(ContactLog()),
              Sorted("Wall.OnTriggerEnter(Sensor)", "Sensor.OnTriggerEnter(Wall)",
                     "Cart.OnTriggerEnter(Wall)"));
}

// All three objects overlap from the start and two are triggers, but none has a Rigidbody. A pair
// needs a body on at least one side before it reports.
TEST_F(PhysicsEventsTest, StaticCollidersNeverReportToEachOther) {
    LoadScene(SceneOf({Node("Zone", {0, 0, 0}, {Box({2, 2, 2}, true), Recording()}),
                       Node("Rock", {0.5f, 0, 0}, {Box(), Recording()}),
                       Node("Other", {0, 0.5f, 0}, {Sphere(1, true), Recording()})}));
    StepPhysics(5);
    // A trigger without a body moved by code into a static collider does not report either.
    Object("/Zone").transform().SetPosition({3, 0, 0});
    // At x = 3 the zone spans 2 to 4, clear of the rock (0 to 1) and the other sphere (-1 to 1).
    // The move back therefore creates a new overlap rather than continuing the old one.
    StepPhysics(2);
    Object("/Zone").transform().SetPosition({0.2f, 0, 0});
    StepPhysics(5);
    EXPECT_TRUE(ContactLog().empty()) << ::testing::PrintToString(ContactLog());
    EXPECT_EQ(engine().errorCount(), 0);
}

TEST_F(PhysicsEventsTest, DeactivatingAnObjectReportsExitToTheOtherSideAtOnce) {
    LoadScene(SceneOf(
        {Node("Zone", {0, 0, 0}, {Box({4, 4, 4}, true), Recording()}),
         Node("Ball", {0, 0, 0}, {Sphere(0.5f), Body({{"useGravity", false}}), Recording()})}));
    StepPhysics(2);
    ASSERT_EQ(CountOf("Zone.OnTriggerEnter(Ball)"), 1);
    ContactLog().clear();

    Object("/Ball").SetActive(false);
    // No step runs between the deactivation and this check, so the exit must be sent from within
    // SetActive. Only the zone hears it, because the deactivated side gets no hook.
    EXPECT_EQ(ContactLog(), Lines("Zone.OnTriggerExit(Ball)"));
    StepPhysics(3);
    // The size stays at 1, so the following steps do not report the same exit again.
    EXPECT_EQ(ContactLog().size(), 1u);
    // The ray runs down through the middle of the zone as well, so the miss shows two things: the
    // inactive ball has left the queries, and this raycast does not report trigger colliders.
    EXPECT_FALSE(physics().Raycast({0, 5, 0}, {0, -1, 0}).has_value());

    Object("/Ball").SetActive(true);
    StepPhysics(1);
    // The old pair was dropped, so coming back counts as a new contact: both sides get an enter,
    // not a stay.
    EXPECT_EQ(CountOf("Zone.OnTriggerEnter(Ball)"), 1);
    EXPECT_EQ(CountOf("Ball.OnTriggerEnter(Zone)"), 1);
}

// The ball has no recorder, so the zone's line is the whole expected log. Deactivation has to
// reach colliders further down the hierarchy, not just those on the object itself.
TEST_F(PhysicsEventsTest, DeactivatingAParentReportsExitForItsChildColliders) {
    LoadScene(
        SceneOf({Node("Zone", {0, 0, 0}, {Box({4, 4, 4}, true), Recording()}),
                 Node("Group", {0, 0, 0}, json::array(),
                      {Node("Ball", {0, 0, 0}, {Sphere(0.5f), Body({{"useGravity", false}})})})}));
    StepPhysics(2);
    ContactLog().clear();
    Object("/Group").SetActive(false);
    EXPECT_EQ(ContactLog(), Lines("Zone.OnTriggerExit(Ball)"));
}

TEST_F(PhysicsEventsTest, RemovingAnObjectReportsExitToTheOtherSide) {
    LoadScene(SceneOf(
        {Node("Zone", {0, 0, 0}, {Box({4, 4, 4}, true), Recording()}),
         Node("Ball", {0, 0, 0}, {Sphere(0.5f), Body({{"useGravity", false}}), Recording()})}));
    StepPhysics(2);
    ContactLog().clear();
    scene().Destroy(Object("/Ball"));
    StepPhysics(
        1);  // its last step still sees it; the removal at the end of the frame ends the pair
    // Destruction waits for the end of the frame, so the step before it can still log stays. That
    // is why only the last line is compared here and not the whole log.
    EXPECT_EQ(ContactLog().back(), "Zone.OnTriggerExit(Ball)");
    EXPECT_EQ(CountOf("Ball.OnTriggerExit(Zone)"), 0);
    ContactLog().clear();
    StepPhysics(3);
    EXPECT_TRUE(ContactLog().empty());
}

TEST_F(PhysicsEventsTest, RemovingTheGroundReportsCollisionExitToTheBodyOnIt) {
    LoadScene(SceneOf({Node("Ground", {0, 0, 0}, {Box({10, 1, 10}), Recording()}),
                       Node("Crate", {0, 1, 0}, {Box(), Body(), Recording()})}));
    StepPhysics(5);
    ASSERT_EQ(CountOf("Crate.OnCollisionEnter(Ground)"), 1)
        << ::testing::PrintToString(ContactLog());
    scene().Destroy(Object("/Ground"));
    StepPhysics(1);
    EXPECT_EQ(ContactLog().back(), "Crate.OnCollisionExit(Ground)");
    EXPECT_EQ(CountOf("Ground.OnCollisionExit(Crate)"), 0);
    StepPhysics(30);
    // Thirty steps are 0.6 s of free fall, about 1.8 m, which takes the crate from its resting
    // height of 1 to roughly -0.8.
    EXPECT_LT(PositionOf("/Crate").y, 0.0f);  // nothing under it any more
}

TEST_F(PhysicsEventsTest, RemovingTheGroundsColliderReportsExitAndLetsTheBodyFall) {
    LoadScene(SceneOf({Node("Ground", {0, 0, 0}, {Box({10, 1, 10}), Recording()}),
                       Node("Crate", {0, 1, 0}, {Box(), Body(), Recording()})}));
    StepPhysics(5);
    ASSERT_EQ(CountOf("Crate.OnCollisionEnter(Ground)"), 1);
    engine::Ref<Collider> ground = &Get<engine::BoxCollider>("/Ground");
    scene().Destroy(*ground);
    StepPhysics(1);
    // The Ref turns empty once the component is really destroyed at the end of the frame, so it
    // can be tested here where a plain pointer would dangle.
    EXPECT_FALSE(ground);
    EXPECT_EQ(ContactLog().back(), "Crate.OnCollisionExit(Ground)");
    // x = 3 is over the ground's former area but well clear of the crate, which reaches only 0.5
    // from the centre, so a hit could only come from the removed collider.
    EXPECT_FALSE(physics().Raycast({3, 5, 0}, {0, -1, 0}).has_value());
    StepPhysics(30);
    EXPECT_LT(PositionOf("/Crate").y, 0.0f);
    EXPECT_NE(Object("/Ground").GetComponent<ContactRecorder>(), nullptr);  // the rest stays
}

// Without its body the ball becomes a static collider inside a static trigger, a pair that does
// not report. The overlap remains but the pair ends, and since both objects still exist, both get
// the exit.
TEST_F(PhysicsEventsTest, RemovingTheRigidbodyLeavesItsColliderStillAndStatic) {
    LoadScene(
        SceneOf({Node("Zone", {0, 0, 0}, {Box({4, 4, 4}, true), Recording()}),
                 Node("Ball", {0, 0, 0},
                      {Sphere(0.5f), Body({{"useGravity", false}, {"velocity", Vec({1, 0, 0})}}),
                       Recording()})}));
    StepPhysics(2);
    ContactLog().clear();
    engine::Ref<Rigidbody> body = &BodyAt("/Ball");
    scene().Destroy(*body);
    StepPhysics(2);
    EXPECT_FALSE(body);
    EXPECT_EQ(CountOf("Zone.OnTriggerExit(Ball)"), 1);
    EXPECT_EQ(CountOf("Ball.OnTriggerExit(Zone)"), 1);
    Vector3 where = PositionOf("/Ball");
    StepPhysics(10);
    // Exact equality is intended: the ball had been moving at 1 m/s, and with the body gone
    // nothing may move it at all.
    EXPECT_EQ(PositionOf("/Ball"), where);
    auto hit = physics().Raycast({where.x, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject, &Object("/Ball"));
    EXPECT_EQ(hit->rigidbody, nullptr);
}

TEST_F(PhysicsEventsTest, DisablingAColliderReportsExitAndReenablingEntersAgain) {
    LoadScene(SceneOf(
        {Node("Zone", {0, 0, 0}, {Box({4, 4, 4}, true), Recording()}),
         Node("Ball", {0, 0, 0}, {Sphere(0.5f), Body({{"useGravity", false}}), Recording()})}));
    StepPhysics(2);
    ContactLog().clear();
    auto& collider = Get<engine::SphereCollider>("/Ball");
    collider.SetEnabled(false);
    // As with deactivation, the exit is sent at once, without a step, and only to the zone. The
    // ball's object and recorder stay active, yet it hears nothing about its own disabled
    // collider.
    EXPECT_EQ(ContactLog(), Lines("Zone.OnTriggerExit(Ball)"));
    EXPECT_FALSE(physics().Raycast({0, 5, 0}, {0, -1, 0}).has_value());
    StepPhysics(2);
    EXPECT_EQ(ContactLog().size(), 1u);

    collider.SetEnabled(true);
    StepPhysics(1);
    EXPECT_EQ(CountOf("Zone.OnTriggerEnter(Ball)"), 1);
    ASSERT_TRUE(physics().Raycast({0, 5, 0}, {0, -1, 0}).has_value());
}

// Unlike a disabled collider, a disabled body leaves the collider in the world and only detaches
// it. The exits are checked after the next step and reach both sides.
TEST_F(PhysicsEventsTest, DisablingTheRigidbodyMakesItsColliderStaticSoTheTriggerPairEnds) {
    LoadScene(SceneOf(
        {Node("Zone", {0, 0, 0}, {Box({4, 4, 4}, true), Recording()}),
         Node("Ball", {0, 0, 0}, {Sphere(0.5f), Body({{"useGravity", false}}), Recording()})}));
    StepPhysics(2);
    ContactLog().clear();
    BodyAt("/Ball").SetEnabled(false);
    EXPECT_EQ(Get<engine::SphereCollider>("/Ball").attachedRigidbody(), nullptr);
    StepPhysics(1);
    EXPECT_EQ(Sorted(ContactLog()), Sorted("Zone.OnTriggerExit(Ball)", "Ball.OnTriggerExit(Zone)"));
    ASSERT_TRUE(
        physics().Raycast({0, 5, 0}, {0, -1, 0}).has_value());  // still there, as a static collider
}

TEST_F(PhysicsEventsTest, FallingBoxHitsTheGroundWithItsImpactVelocity) {
    LoadScene(SceneOf({Node("Ground", {0, 0, 0}, {Box({10, 1, 10}), Recording()}),
                       Node("Crate", {0, 5, 0}, {Box(), Body(), Recording()})}));
    // The loop stops at the step of first contact. The fall takes about 0.9 s, or some 45 steps,
    // so the limit of 100 only keeps a missed collision from looping forever, and the next
    // assertion then fails.
    for (int i = 0; i < 100 && CollisionLog().empty(); ++i) StepPhysics(1);
    ASSERT_EQ(CollisionLog().size(), 2u);
    // The crate's centre starts at 5 and touches at 1, half a metre above the ground's top at 0.5,
    // so it drops 4 m and lands at about 8.86 m/s. The 0.4 tolerance below leaves room for
    // stepping, as one step of gravity adds about 0.2 m/s.
    const float impact = std::sqrt(2 * 9.81f * 4);  // a 4 m drop to the ground's top face

    for (const CollisionRecord& record : CollisionLog()) {
        ASSERT_EQ(record.hook, "OnCollisionEnter");
        const engine::Collision& c = record.collision;
        EXPECT_FALSE(c.contacts.empty());
        for (const Vector3& p : c.contacts) {
            // At impact speed the crate covers almost 0.18 m in a step, so it can sink that far
            // before contact is found. The points may therefore lie up to 0.2 from the top face,
            // but must stay within the crate's half width of 0.5.
            EXPECT_NEAR(p.y, 0.5f, 0.2f);
            EXPECT_LE(std::fabs(p.x), 0.51f);
            EXPECT_LE(std::fabs(p.z), 0.51f);
        }
        EXPECT_NEAR(c.relativeVelocity.x, 0, 1e-3f);
        EXPECT_NEAR(c.relativeVelocity.z, 0, 1e-3f);
        // Each side gets the collision from its own view: the other object, collider and body, and
        // its own velocity minus the other's. The crate sees about -8.86 and the ground about
        // +8.86. The ground has no Rigidbody, so the crate is given a null one.
        if (record.receiver == "Crate") {
            EXPECT_EQ(c.gameObject, &Object("/Ground"));
            EXPECT_EQ(c.collider, &Get<engine::BoxCollider>("/Ground"));
            EXPECT_EQ(c.rigidbody, nullptr);
            EXPECT_NEAR(c.relativeVelocity.y, -impact,
                        0.4f);  // the crate's velocity relative to the ground
        } else {
            EXPECT_EQ(record.receiver, "Ground");
            EXPECT_EQ(c.gameObject, &Object("/Crate"));
            EXPECT_EQ(c.rigidbody, &BodyAt("/Crate"));
            EXPECT_NEAR(c.relativeVelocity.y, impact, 0.4f);
        }
    }

    // It comes to rest on the ground without flickering contact.
    StepPhysics(150);
    EXPECT_EQ(CountOf("Crate.OnCollisionEnter(Ground)"), 1);
    EXPECT_EQ(CountOf("Crate.OnCollisionExit(Ground)"), 0);
    // At rest the centre sits at 1, the ground's top at 0.5 plus the crate's half height of 0.5.
    EXPECT_NEAR(PositionOf("/Crate").y, 1.0f, 0.05f);
    EXPECT_NEAR(BodyAt("/Crate").velocity.y, 0, 0.05f);
}

TEST_F(PhysicsEventsTest, LiftingABodyOffTheGroundReportsCollisionExit) {
    LoadScene(SceneOf({Node("Ground", {0, 0, 0}, {Box({10, 1, 10}), Recording()}),
                       Node("Crate", {0, 1, 0}, {Box(), Body(), Recording()})}));
    StepPhysics(5);
    ASSERT_EQ(CountOf("Ground.OnCollisionEnter(Crate)"), 1);
    Object("/Crate").transform().SetPosition({0, 5, 0});
    StepPhysics(1);
    EXPECT_EQ(CountOf("Ground.OnCollisionExit(Crate)"), 1);
    EXPECT_EQ(CountOf("Crate.OnCollisionExit(Ground)"), 1);
    // The shapes no longer touch when an exit is sent, so it carries no contact points. Code in an
    // exit hook cannot count on there being any.
    EXPECT_TRUE(CollisionLog().back().collision.contacts.empty());
}

TEST_F(PhysicsEventsTest, TouchingSolidsReportAStayOnEveryLaterStepOfContact) {
    LoadScene(SceneOf({Node("Ground", {0, 0, 0}, {Box({10, 1, 10}), Recording()}),
                       Node("Crate", {0, 1, 0}, {Box(), Body(), Recording()})}));
    // The crate's bottom starts level with the ground's top at 0.5, so the first step already
    // reports the enter. The four steps after it give exactly four stays per side.
    StepPhysics(1);
    ASSERT_EQ(Sorted(ContactLog()),
              Sorted("Ground.OnCollisionEnter(Crate)", "Crate.OnCollisionEnter(Ground)"));
    StepPhysics(4);
    EXPECT_EQ(CountOf("Crate.OnCollisionStay(Ground)"), 4);
    EXPECT_EQ(CountOf("Ground.OnCollisionStay(Crate)"), 4);
    // This has to run before the crate is lifted, since the exit records added later have no
    // contacts.
    for (const CollisionRecord& record : CollisionLog())
        EXPECT_FALSE(record.collision.contacts.empty()) << record.receiver << " " << record.hook;

    Object("/Crate").transform().SetPosition({0, 5, 0});
    StepPhysics(3);
    EXPECT_EQ(CountOf("Crate.OnCollisionStay(Ground)"), 4);
    EXPECT_EQ(CountOf("Crate.OnCollisionExit(Ground)"), 1);
}

// The lift spans y = 0 to 1 and so sinks half a metre into the ground, yet nothing is reported.
// Solid pairs need a dynamic body, while trigger pairs also report with a kinematic one.
TEST_F(PhysicsEventsTest, KinematicAndStaticSolidsDoNotReportContact) {
    LoadScene(
        SceneOf({Node("Ground", {0, 0, 0}, {Box({10, 1, 10}), Recording()}),
                 Node("Lift", {0, 0.5f, 0}, {Box(), Body({{"isKinematic", true}}), Recording()})}));
    StepPhysics(5);
    EXPECT_TRUE(ContactLog().empty());
}

// The throwing component is listed before the recorder on the same object, so the recorder's enter
// line shows that the failure did not stop the hooks after it. The single error and the two stays
// show that later steps carry on as usual.
TEST_F(PhysicsEventsTest, AThrowingHookIsReportedAndTheOthersStillRun) {
    LoadScene(SceneOf(
        {Node("Zone", {0, 0, 0}, {Box({4, 4, 4}, true), {{"type", "ThrowOnTrigger"}}, Recording()}),
         Node("Ball", {0, 0, 0}, {Sphere(0.5f), Body({{"useGravity", false}}), Recording()})}));
    StepPhysics(3);
    EXPECT_EQ(engine().errorCount(), 1);
    auto errors = Transcript("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("OnTriggerEnter on /Zone: trigger hook failed"), std::string::npos)
        << errors[0];
    EXPECT_EQ(CountOf("Zone.OnTriggerEnter(Ball)"), 1);
    EXPECT_EQ(CountOf("Ball.OnTriggerEnter(Zone)"), 1);
    EXPECT_EQ(CountOf("Zone.OnTriggerStay(Ball)"), 2);
}

TEST_F(PhysicsEventsTest, SpawnedObjectsJoinTheWorldAndReport) {
    LoadScenes({SceneOf({Node("Zone", {0, 0, 0}, {Box({4, 4, 4}, true), Recording()})})},
               {{"Ball", Node("Ball", {0, 0, 0},
                              {Sphere(0.5f), Body({{"useGravity", false}}), Recording()})}});
    StepPhysics(2);
    // The object is created between steps from the template registered under the name "Ball", and
    // it must already take part in the very next step.
    scene().InstantiateByName("Ball", {0, 0, 0}, engine::IdentityRotation());
    StepPhysics(1);
    EXPECT_EQ(Sorted(ContactLog()),
              Sorted("Zone.OnTriggerEnter(Ball)", "Ball.OnTriggerEnter(Zone)"));

    // A collider added at run time joins too.
    engine::SceneObject& rock = scene().CreateObject("Rock");
    rock.transform().SetPosition({0, 0, 10});
    rock.AddComponent<engine::BoxCollider>();
    // No step runs between adding the collider and this query, so new colliders must be visible to
    // raycasts at once. The ray starts at z = 5, beyond the zone, which ends at z = 2.
    auto hit = physics().Raycast({0, 0, 5}, {0, 0, 1});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject, &rock);
}

TEST_F(PhysicsEventsTest, TimeScaleZeroRunsNoPhysics) {
    LoadScene(SceneOf({Node("Zone", {0, 0, 0}, {Box({1, 1, 1}, true), Recording()}), Ball(-3)}));
    StepPhysics(10);
    long long steps = physics().stepCount();
    Vector3 before = PositionOf("/Ball");
    engine().time.timeScale = 0;
    // The argument counts frames, and at time scale 0 they run no physics steps. The ball waits at
    // about x = -2; 100 real steps would take it through the zone and fill the log.
    StepPhysics(100);
    EXPECT_EQ(physics().stepCount(), steps);
    EXPECT_EQ(PositionOf("/Ball"), before);
    EXPECT_TRUE(ContactLog().empty());
    engine().time.timeScale = 1;
    StepPhysics(1);
    // Exactly one step follows when time resumes, so the paused frames are not made up for
    // afterwards.
    EXPECT_EQ(physics().stepCount(), steps + 1);
}

TEST_F(PhysicsEventsTest, UnloadingASceneReportsNothing) {
    LoadScenes({SceneOf({Node("Zone", {0, 0, 0}, {Box({4, 4, 4}, true), Recording()}),
                         Node("Ball", {0, 0, 0},
                              {Sphere(0.5f), Body({{"useGravity", false}}), Recording()})}),
                SceneOf({Node("Empty", {0, 0, 0}, json::array())})});
    StepPhysics(2);
    ContactLog().clear();
    engine().scenes.LoadNow(1);
    // The pair was still overlapping when its scene was unloaded. Unlike removing a single object,
    // unloading sends no exit to either side.
    EXPECT_TRUE(ContactLog().empty()) << ::testing::PrintToString(ContactLog());
    engine().scenes.LoadNow(0);
    StepPhysics(1);
    // The reloaded scene logs its own enters on the first step. Clearing them leaves a live pair
    // and an empty log, so anything written while the engine is destroyed would show.
    ContactLog().clear();
    engine_.reset();  // the engine going away unloads the scene too
    EXPECT_TRUE(ContactLog().empty()) << ::testing::PrintToString(ContactLog());
}

TEST_F(PhysicsEventsTest, TriggerOnAChildOfADynamicBodyTravelsWithIt) {
    LoadScene(SceneOf(
        {Node("Zone", {3, 0, 0}, {Box({1, 1, 1}, true), Recording()}),
         Node("Ship", {0, 0, 0},
              {Box(), Body({{"useGravity", false}, {"velocity", Vec({5, 0, 0})}}), Recording()},
              {Node("Scanner", {0, 2, 0}, {Sphere(0.5f, true), Recording()})}),
         Node("Beacon", {3, 2, 0}, {Box(), Recording()})}));
    StepPhysics(30);                                     // 3 m further: both pairs overlap
    EXPECT_EQ(CountOf("Ship.OnTriggerEnter(Zone)"), 1);  // the ship's own box enters the zone
    EXPECT_EQ(CountOf("Scanner.OnTriggerEnter(Beacon)"),
              1);  // the scanner, on a child, meets the beacon
    EXPECT_EQ(CountOf("Ship.OnTriggerEnter(Beacon)"), 1);  // and its body's object hears of it
    EXPECT_EQ(CountOf("Beacon.OnTriggerEnter(Scanner)"), 1);
    // The scanner's lowest point is y = 1.5 and the zone's top is 0.5, so they never meet. The
    // ship's enter from the zone can therefore come only from its own box.
    EXPECT_EQ(CountOf("Zone.OnTriggerEnter(Scanner)"), 0);
    EXPECT_NEAR(PositionOf("/Ship/Scanner").x, 3.0f, 1e-3f);
}

TEST_F(PhysicsEventsTest, ASceneLoadDropsTheOldWorld) {
    LoadScenes(
        {SceneOf({Node("Old", {0, 0, 5}, {Box()}), Node("Faller", {0, 10, 0}, {Box(), Body()})}),
         SceneOf({Node("New", {0, 0, 8}, {Box()})})});
    StepPhysics(5);
    EXPECT_EQ(physics().stepCount(), 5);
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}).has_value());
    EXPECT_EQ(physics().Raycast({0, 0, 0}, {0, 0, 1})->gameObject->name, "Old");

    engine().scenes.LoadNow(1);
    // The count belongs to the world and not to the engine, so it starts again at 0 with the new
    // scene.
    EXPECT_EQ(physics().stepCount(), 0);
    auto hit = physics().Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject->name, "New");
    // The box's centre is at z = 8 and its near face at 7.5, which is the distance from the
    // origin.
    EXPECT_NEAR(hit->distance, 7.5f, 1e-3f);
    // This ray runs down the line on which the old scene's crate was falling, so a hit would mean
    // that its collider had outlived the load.
    EXPECT_FALSE(physics().Raycast({0, 20, 0}, {0, -1, 0}).has_value());

    // Back to the first scene, maybe at the address of the old one: a fresh world again.
    engine().scenes.LoadNow(0);
    StepPhysics(1);
    EXPECT_EQ(physics().stepCount(), 1);
    // Velocity is updated before position, so the first step drops the crate by g times the step
    // squared, about 0.0039 m, not half of that. The tolerance is fine enough to tell the two
    // apart and to show that no speed is left from the earlier run.
    EXPECT_NEAR(PositionOf("/Faller").y, 10 - 9.81f * kPhysicsStep * kPhysicsStep, 1e-4f);
    EXPECT_EQ(physics().Raycast({0, 0, 0}, {0, 0, 1})->gameObject->name, "Old");
}

}  // namespace
}  // namespace physics_test
