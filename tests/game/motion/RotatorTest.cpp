/*
 * Checks components that turn an object: steady spinners, a rocker that speeds up and reverses,
 * and a turret that swings towards a target. Each test loads one object called Spinner, steps a
 * number of frames and compares its orientation with one computed separately. The fixture's
 * accessors fetch the transform and component anew, and the turret fixture builds on the same
 * loader by adding a target. Rates are given per second and tested over 60 frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "game/GameFixture.h"
#include "game/motion/RotatorX.h"

using engine::Quaternion;
using engine::Vector3;
using nlohmann::json;

namespace {

// Degrees between two orientations; atan2 keeps small angles exact where acos would not.
float AngleBetween(const Quaternion& a, const Quaternion& b) {
    // The quaternion r is the turn that takes a to b. Since r and -r describe the same turn, the
    // absolute value of w picks the shorter way and keeps the result between 0 and 180 degrees.
    Quaternion r = glm::inverse(a) * b;
    return glm::degrees(2 * std::atan2(glm::length(Vector3(r.x, r.y, r.z)), std::abs(r.w)));
}

float DegreesBetween(const Vector3& a, const Vector3& b) {
    float cosine = glm::dot(glm::normalize(a), glm::normalize(b));
    // Rounding can push the cosine of two equal directions just over 1, where acos would return
    // NaN, hence the clamp. Neither vector may have zero length.
    return glm::degrees(std::acos(std::clamp(cosine, -1.0f, 1.0f)));
}

class RotatorTest : public testing_support::GameFixture {
protected:
    static constexpr int kFrames = 60;

    void LoadSpinner(json component, const Vector3& euler = {0, 0, 0}, json extra = json::array()) {
        json objects = {{{"name", "Spinner"},
                         {"transform", {{"rotation", {euler.x, euler.y, euler.z}}}},
                         {"components", {std::move(component)}}}};
        for (json& e : extra) objects.push_back(std::move(e));
        LoadScene({{"objects", objects}});
    }
    engine::Transform& spinner() { return Object("/Spinner").transform(); }
    game::RotatorX& rocker() { return Get<game::RotatorX>("/Spinner"); }
};

struct SpinCase {
    json component;
    Vector3 degreesPerSecond;  // about the object's own axes
};

// Started tilted, so a spin about world axes would be caught.
TEST_F(RotatorTest, SteadySpinnersTurnAboutTheirOwnAxesAtTheirRates) {
    const SpinCase cases[] = {
        {{{"type", "RotatorY"}}, {0, 30, 0}},
        {{{"type", "RotatorY"}, {"turnSpeed", 2}}, {0, 60, 0}},
        {{{"type", "RotatorZ"}}, {0, 0, 30}},
        {{{"type", "RotatorZ"}, {"turnSpeed", 0.5}}, {0, 0, 15}},
        {{{"type", "Rotator3Axis"}}, {15, 30, 45}},
        {{{"type", "Rotate"}, {"speed", 3}, {"eulerAngles", {0, 0, 10}}}, {0, 0, 30}},
        {{{"type", "Rotate"}, {"speed", 0.5}, {"eulerAngles", {20, 40, 0}}}, {10, 20, 0}},
    };
    const Vector3 tilt{40, 0, 25};
    for (const SpinCase& c : cases) {
        LoadSpinner(c.component, tilt);
        Step(kFrames);
        Quaternion expected = engine::QuaternionFromEuler(tilt);
        Quaternion perFrame = engine::QuaternionFromEuler(c.degreesPerSecond / float(kFrames));
        // Multiplying on the right applies each small turn about the object's own axes. The turns
        // are repeated frame by frame because a three-axis turn of 60 small steps is not the same
        // as one large Euler rotation.
        for (int i = 0; i < kFrames; ++i) expected = expected * perFrame;
        EXPECT_LT(AngleBetween(spinner().rotation(), expected), 0.01f) << c.component.dump();
    }
}

TEST_F(RotatorTest, RotatorYWithDefaultSpeedTurnsThirtyDegreesASecond) {
    LoadSpinner({{"type", "RotatorY"}});
    Step(kFrames);
    EXPECT_NEAR(DegreesBetween(spinner().forward(), {0, 0, 1}), 30, 0.01f);
    EXPECT_NEAR(spinner().forward().y, 0, 1e-5f);
}

// Tipped over first, its own z is world up: it spins like a turntable.
TEST_F(RotatorTest, RotatorFixedTipsOverOnceThenSpinsAboutItsTippedZ) {
    LoadSpinner({{"type", "RotatorFixed"}});
    Step();
    // The first step both tips the object and spins it once, so it is already 30 / 60 = 0.5
    // degrees away from the plain tipped pose.
    EXPECT_NEAR(AngleBetween(spinner().rotation(), engine::QuaternionFromEuler({-90, 0, 0})),
                30.0f / kFrames, 0.01f);
    Step(kFrames - 1);
    Quaternion expected =
        engine::QuaternionFromEuler({-90, 0, 0}) * engine::QuaternionFromEuler({0, 0, 30});
    EXPECT_LT(AngleBetween(spinner().rotation(), expected), 0.01f);
    // The object's forward is its own z, which must point straight up, while its right vector
    // turns in the horizontal plane.
    Vector3 up = spinner().forward();
    EXPECT_NEAR(up.y, 1, 1e-5f);
    EXPECT_NEAR(DegreesBetween(spinner().right(), {1, 0, 0}), 30, 0.01f);
    EXPECT_NEAR(spinner().right().y, 0, 1e-5f);
}

// The turn each frame is the accumulated angle: 1/6, 2/6, 3/6 ... degrees at speed 10.
TEST_F(RotatorTest, RotatorXTurnsFasterEachFrameUntilItsBoundThenStartsAgain) {
    LoadSpinner({{"type", "RotatorX"}, {"speed", 10}, {"maxX", 5}, {"minX", -5}, {"right", true}});
    std::vector<float> turns;
    Quaternion before = spinner().rotation();
    int flippedAt = 0;
    // Zero in flippedAt means not reversed yet. If 40 frames pass without a reversal it stays 0
    // and the check for at least 29 fails.
    for (int frame = 1; frame <= 40 && flippedAt == 0; ++frame) {
        Step();
        Quaternion now = spinner().rotation();
        turns.push_back(AngleBetween(before, now));
        before = now;
        if (!rocker().right) flippedAt = frame;
    }
    ASSERT_GE(turns.size(), 3u);
    EXPECT_NEAR(turns[0], 1.0f / 6, 1e-3f);
    EXPECT_NEAR(turns[1], 2.0f / 6, 1e-3f);
    EXPECT_NEAR(turns[2], 3.0f / 6, 1e-3f);
    // About half a second.
    EXPECT_GE(flippedAt, 29);
    EXPECT_LE(flippedAt, 31);
    // Reversing resets the angle to 0, so the way back starts slowly again with -1/6 of a degree.
    EXPECT_EQ(rocker().currentAngle, 0);

    Step();
    EXPECT_NEAR(rocker().currentAngle, -10.0f / kFrames, 1e-5f);
    EXPECT_FALSE(rocker().right);
}

TEST_F(RotatorTest, RotatorXWithANonNegativeLowerBoundReversesOnTheFirstNegativeFrame) {
    LoadSpinner({{"type", "RotatorX"}, {"speed", 10}, {"maxX", 1}, {"minX", 0}, {"right", false}});
    // The first frame takes the angle to -1/6, already below the lower bound of 0, so the
    // direction flips and the angle is reset at once.
    Step();
    EXPECT_TRUE(rocker().right);
    EXPECT_EQ(rocker().currentAngle, 0);
    int negativeFrames = 0;
    for (int frame = 0; frame < 60; ++frame) {
        // Sampled before the step to tell which way the coming frame turns. Upward runs last about
        // six frames and downward ones a single frame, so 60 frames contain several downward
        // frames.
        bool negative = !rocker().right;
        Step();
        if (negative) {
            ++negativeFrames;
            EXPECT_TRUE(rocker().right) << frame;
        }
    }
    EXPECT_GT(negativeFrames, 1);
}

TEST_F(RotatorTest, RotatorXHeldByStopOrDontMoveStaysStill) {
    for (const char* flag : {"stop", "dontMove"}) {
        LoadSpinner(
            {{"type", "RotatorX"}, {"speed", 10}, {"maxX", 5}, {"right", true}, {flag, true}},
            {10, 20, 30});
        Step(30);
        EXPECT_LT(AngleBetween(spinner().rotation(), engine::QuaternionFromEuler({10, 20, 30})),
                  1e-3f)
            << flag;
        // A held rotator must not build up an angle either, or it would jump when released.
        EXPECT_EQ(rocker().currentAngle, 0) << flag;
    }
}

class UtilsTest : public RotatorTest {
protected:
    void LoadTurret(const Vector3& target, float speed = 1) {
        json targetObject = {{"name", "Target"},
                             {"transform", {{"position", {target.x, target.y, target.z}}}}};
        LoadSpinner({{"type", "Utils"}, {"target", "/Target"}, {"speed", speed}}, {0, 0, 0},
                    {targetObject});
    }
    // The spinner is given no position of its own, so the target's position can also serve as the
    // direction to it.
    float DegreesOff(const Vector3& target) { return DegreesBetween(spinner().forward(), target); }
};

// Straight behind at 1 radian per second: about pi seconds, swinging round, not over.
TEST_F(UtilsTest, FacesATargetStraightBehindInAboutPiSeconds) {
    const Vector3 behind{0, 0, -10};
    LoadTurret(behind);
    Step(kFrames);
    // One second at 1 radian per second turns it 57.3 degrees from its starting direction.
    EXPECT_NEAR(DegreesBetween(spinner().forward(), {0, 0, 1}), glm::degrees(1.0f), 0.01f);
    StepSeconds(2);
    // After 3 s about 0.14 radians, or 8 degrees, are left, so the turret must not have arrived
    // yet. The next wait covers that remainder plus 0.05 s to spare.
    EXPECT_GT(DegreesOff(behind), 5);
    StepSeconds(std::numbers::pi_v<float> - 3 + 0.05f);
    EXPECT_LT(DegreesOff(behind), 1e-3f);
    // The up vector is still vertical, which shows that the half turn went round sideways.
    EXPECT_NEAR(spinner().up().y, 1, 1e-5f);
}

TEST_F(UtilsTest, TurnRateFollowsTheSpeed) {
    const Vector3 side{10, 0, 0};
    LoadTurret(side, 0.5f);
    Step(kFrames);
    // Half a radian is 28.6 degrees, so about 61.4 of the original 90 remain.
    EXPECT_NEAR(DegreesOff(side), 90 - glm::degrees(0.5f), 0.01f);
}

// Looking straight up leaves the heading undefined, so the rotation is checked for NaN. Three
// seconds are ample for a quarter turn, and 0.99 accepts a direction within about 8 degrees of
// vertical.
TEST_F(UtilsTest, TargetStraightAboveLeavesTheTurretPointingNearlyUp) {
    LoadTurret({0, 10, 0});
    StepSeconds(3);
    Quaternion rotation = spinner().rotation();
    EXPECT_FALSE(std::isnan(rotation.w) || std::isnan(rotation.x));
    EXPECT_GT(spinner().forward().y, 0.99f);
}

}  // namespace
