// World pose through parents, reparenting, and the Euler convention (degrees, z then x then y).

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Vector.h"
#include "support/ExpectNear.h"
#include "support/SceneFixture.h"

namespace testing_support {
namespace {

using engine::EulerFromQuaternion;
using engine::Quaternion;
using engine::QuaternionFromEuler;
using engine::Vector3;
using nlohmann::json;

constexpr float kEps = 1e-4f;

// Euler angles equal modulo 360 degrees.
void ExpectSameAngles(const Vector3& actual, const Vector3& expected, float tolerance = 1e-2f) {
    auto gap = [](float a, float b) {
        float d = std::fmod(std::fabs(a - b), 360.0f);
        return std::fmin(d, 360.0f - d);
    };
    EXPECT_NEAR(gap(actual.x, expected.x), 0, tolerance)
        << "x " << actual.x << " vs " << expected.x;
    EXPECT_NEAR(gap(actual.y, expected.y), 0, tolerance)
        << "y " << actual.y << " vs " << expected.y;
    EXPECT_NEAR(gap(actual.z, expected.z), 0, tolerance)
        << "z " << actual.z << " vs " << expected.z;
}

// The same rotation (q and -q are one rotation).
void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
    EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.0f, kEps) << "rotations differ";
}

class TransformTest : public SceneFixture {
protected:
    void SetUp() override {
        // Parent at (10, 0, 0), turned 90° about y, scaled 2; child one unit along the parent's x.
        json child = {{"name", "Child"},
                      {"transform", {{"position", {1, 0, 0}}, {"rotation", {0, 0, 90}}}},
                      {"children", {{{"name", "Tip"}, {"transform", {{"position", {0, 1, 0}}}}}}}};
        json parent = {{"name", "Parent"},
                       {"transform",
                        {{"position", {10, 0, 0}}, {"rotation", {0, 90, 0}}, {"scale", {2, 2, 2}}}},
                       {"children", {child}}};
        LoadScene(
            {{"objects", {parent, {{"name", "Loose"}, {"transform", {{"position", {3, 4, 5}}}}}}}});
    }
};

TEST_F(TransformTest, WorldPoseGoesThroughARotatedScaledParent) {
    engine::Transform& parent = Object("/Parent").transform();
    engine::Transform& child = Object("/Parent/Child").transform();
    engine::Transform& tip = Object("/Parent/Child/Tip").transform();

    // 90° about y turns +x into -z, +z into +x (left-handed, y up).
    ExpectNear(parent.forward(), {1, 0, 0});
    ExpectNear(parent.right(), {0, 0, -1});
    ExpectNear(child.position(), {10, 0, -2});
    ExpectSameRotation(child.rotation(), QuaternionFromEuler({0, 90, 90}));
    ExpectNear(child.lossyScale(), {2, 2, 2});
    // The tip is one unit up the child's own y, which the child's 90° about z turns into -x:
    // that cancels the child's offset, so the tip sits at the parent's origin.
    ExpectNear(tip.position(), {10, 0, 0});
    ExpectNear(child.TransformPoint({0, 1, 0}), tip.position());
    ExpectNear(child.InverseTransformPoint(tip.position()), {0, 1, 0});

    // Setting the world pose of a child writes the matching local pose.
    child.SetPosition({10, 4, 0});
    ExpectNear(child.localPosition(), {0, 2, 0});
    child.SetRotation(QuaternionFromEuler({0, 90, 0}));
    ExpectSameRotation(child.localRotation(), engine::IdentityRotation());
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalOneWhenAsked) {
    engine::Transform& parent = Object("/Parent").transform();
    engine::Transform& loose = Object("/Loose").transform();
    loose.SetRotation(QuaternionFromEuler({30, 0, 0}));
    Quaternion worldRotation = loose.rotation();

    loose.SetParent(&parent);
    EXPECT_EQ(scene().FindPath("/Parent/Loose"), &loose.gameObject());
    EXPECT_EQ(scene().roots().size(), 1u);
    ExpectNear(loose.position(), {3, 4, 5});
    ExpectSameRotation(loose.rotation(), worldRotation);
    // (3,4,5) - (10,0,0) = (-7,4,5); undo the 90° about y and the scale 2.
    ExpectNear(loose.localPosition(), {-2.5f, 2, -3.5f});

    loose.SetParent(nullptr);
    ExpectNear(loose.position(), {3, 4, 5});
    ExpectSameRotation(loose.rotation(), worldRotation);
    EXPECT_EQ(scene().FindPath("/Loose"), &loose.gameObject());

    loose.SetParent(&parent, false);
    ExpectNear(loose.localPosition(), {3, 4, 5});
    ExpectNear(loose.position(), parent.TransformPoint({3, 4, 5}));

    EXPECT_THROW(parent.SetParent(&loose), std::logic_error);
}

TEST(EulerTest, AnglesApplyZThenXThenY) {
    // z 90 turns +x to +y, then x 90 turns +y to +z; y 0 leaves it.
    ExpectNear(QuaternionFromEuler({90, 0, 90}) * Vector3(1, 0, 0), {0, 0, 1});
    // y is outermost: z 90 turns +x to +y, which y 90 leaves alone.
    ExpectNear(QuaternionFromEuler({0, 90, 90}) * Vector3(1, 0, 0), {0, 1, 0});
    ExpectNear(QuaternionFromEuler({0, 90, 0}) * Vector3(0, 0, 1), {1, 0, 0});
    ExpectNear(QuaternionFromEuler({90, 0, 0}) * Vector3(0, 0, 1), {0, -1, 0});
}

TEST(EulerTest, RoundTripGivesTheSameAnglesAndTheSameRotation) {
    for (float x : {-80.0f, -45.0f, 0.0f, 10.0f, 60.0f, 89.0f})
        for (float y : {0.0f, 45.0f, 135.0f, 200.0f, 359.0f})
            for (float z : {0.0f, 30.0f, 170.0f, 270.0f}) {
                SCOPED_TRACE(testing::Message() << "euler " << x << "," << y << "," << z);
                Quaternion q = QuaternionFromEuler({x, y, z});
                Vector3 back = EulerFromQuaternion(q);
                for (float angle : {back.x, back.y, back.z}) {
                    EXPECT_GE(angle, 0.0f);
                    EXPECT_LT(angle, 360.0f);
                }
                ExpectSameAngles(back, {x, y, z});
                ExpectSameRotation(QuaternionFromEuler(back), q);
            }
    // At the poles the split between y and z is not unique, but the rotation is kept.
    for (float x : {90.0f, -90.0f}) {
        Quaternion q = QuaternionFromEuler({x, 40, 25});
        ExpectSameRotation(QuaternionFromEuler(EulerFromQuaternion(q)), q);
    }
}

TEST_F(TransformTest, SceneFileRotationIsEulerDegrees) {
    ExpectSameAngles(Object("/Parent/Child").transform().localEulerAngles(), {0, 0, 90});
    ExpectSameAngles(Object("/Parent").transform().eulerAngles(), {0, 90, 0});
    ExpectSameAngles(Object("/Parent/Child").transform().eulerAngles(), {0, 90, 90});
}

}  // namespace
}  // namespace testing_support
