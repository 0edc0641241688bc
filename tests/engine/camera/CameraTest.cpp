/*
 * Checks the camera's projection in both directions, from world points to screen pixels and depth,
 * and from the screen back to points and rays, along with the choice of the main camera. Each test
 * loads a small scene, finds its camera through MainCamera and compares results with values worked
 * out from the lens and the screen size. Screen points have their origin at the bottom left, and
 * their z is the depth in world units.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/Camera.h"
#include "support/ExpectNear.h"
#include "support/SceneFixture.h"
#include "support/SceneObjects.h"

namespace engine {
namespace {

using nlohmann::json;
using testing_support::CameraObject;
using testing_support::ExpectNear;

class CameraTest : public testing_support::SceneFixture {
protected:
    // Looks the camera up afresh at each call. A missing camera throws, so the test fails with a
    // message instead of following a null pointer.
    Camera& MainCamera() {
        Camera* camera = FindMainCamera(scene());
        if (!camera) throw std::runtime_error("no main camera");
        return *camera;
    }
    float width() { return static_cast<float>(engine().screen.width); }
    float height() { return static_cast<float>(engine().screen.height); }
};

TEST_F(CameraTest, DefaultsMatchTheUsualLens) {
    LoadScene({{"objects", {CameraObject()}}});
    Camera& camera = MainCamera();
    EXPECT_FLOAT_EQ(camera.fieldOfView, 60);
    EXPECT_FLOAT_EQ(camera.nearClipPlane, 0.3f);
    EXPECT_FLOAT_EQ(camera.farClipPlane, 1000);
    // The aspect is width over height of the default 540 by 960 screen, so 0.5625.
    EXPECT_FLOAT_EQ(camera.aspect(), 540.0f / 960.0f);
}

TEST_F(CameraTest, LensFieldsLoadFromTheSceneFile) {
    json camera = CameraObject();
    // Replaces the first component whole, while the rest of the object stays as CameraObject made
    // it, so the camera is still found as the main one.
    camera["components"][0] = {
        {"type", "Camera"}, {"fieldOfView", 40}, {"nearClipPlane", 1}, {"farClipPlane", 50}};
    LoadScene({{"objects", {camera}}});
    EXPECT_FLOAT_EQ(MainCamera().fieldOfView, 40);
    EXPECT_FLOAT_EQ(MainCamera().nearClipPlane, 1);
    EXPECT_FLOAT_EQ(MainCamera().farClipPlane, 50);
}

TEST_F(CameraTest, APointStraightAheadMapsToTheScreenCentre) {
    LoadScene({{"objects", {CameraObject()}}});
    ExpectNear(MainCamera().WorldToScreenPoint({0, 0, 10}), {width() / 2, height() / 2, 10}, 1e-3f);
}

TEST_F(CameraTest, AMovedAndTurnedCameraStillSeesItsForwardAtTheCentre) {
    LoadScene({{"objects", {CameraObject({3, -2, 7}, {20, 135, 10})}}});
    Camera& camera = MainCamera();
    // Forward has length 1, so the point is 25 units ahead and that is the depth expected below,
    // whatever the camera's turn.
    Vector3 ahead = camera.transform().position() + camera.transform().forward() * 25.0f;
    ExpectNear(camera.WorldToScreenPoint(ahead), {width() / 2, height() / 2, 25}, 1e-3f);
}

TEST_F(CameraTest, LeftHandedYUp_RightIsRightAndUpIsUp) {
    LoadScene({{"objects", {CameraObject()}}});
    Vector3 right = MainCamera().WorldToScreenPoint({1, 0, 10});
    Vector3 up = MainCamera().WorldToScreenPoint({0, 1, 10});
    EXPECT_GT(right.x, width() / 2);
    EXPECT_NEAR(right.y, height() / 2, 1e-3f);
    EXPECT_GT(up.y, height() / 2);
    EXPECT_NEAR(up.x, width() / 2, 1e-3f);
}

TEST_F(CameraTest, TheVerticalFieldOfViewSpansTheScreenHeight) {
    LoadScene({{"objects", {CameraObject()}}});
    Camera& camera = MainCamera();
    // Half of the 60 degree view is 30, so at depth 10 the top edge is 10 * tan(30) = 5.77 up, and
    // the side edge 5.77 * 0.5625 = 3.25 across.
    float halfHeight = 10 * std::tan(glm::radians(30.0f));
    float halfWidth = halfHeight * camera.aspect();
    ExpectNear(camera.WorldToScreenPoint({0, halfHeight, 10}), {width() / 2, height(), 10}, 1e-3f);
    ExpectNear(camera.WorldToScreenPoint({-halfWidth, -halfHeight, 10}), {0, 0, 10}, 1e-3f);
    ExpectNear(camera.WorldToScreenPoint({halfWidth, 0, 10}), {width(), height() / 2, 10}, 1e-3f);
}

TEST_F(CameraTest, DepthIsTheDistanceAlongTheViewDirection) {
    LoadScene({{"objects", {CameraObject()}}});
    // The point is 13 units from the camera in a straight line, yet its depth is 12, the part
    // along the view.
    EXPECT_NEAR(MainCamera().WorldToScreenPoint({4, -3, 12}).z, 12, 1e-4f);
    EXPECT_LT(MainCamera().WorldToScreenPoint({0, 0, -5}).z, 0);  // behind the camera
}

TEST_F(CameraTest, ScreenToWorldRoundTrips) {
    LoadScene({{"objects", {CameraObject({1, 5, -8}, {30, -45, 0})}}});
    Camera& camera = MainCamera();
    for (Vector3 screen : {Vector3(270, 480, 10), Vector3(0, 0, 0.5f), Vector3(540, 960, 100),
                           Vector3(33, 700, 3)}) {
        Vector3 world = camera.ScreenToWorldPoint(screen);
        // The tolerance is looser than for the world points below because x and y here are pixels,
        // in the hundreds.
        ExpectNear(camera.WorldToScreenPoint(world), screen, 2e-2f);
    }
    for (Vector3 world : {Vector3(1, 5, 0), Vector3(-3, 2, 4), Vector3(6, 0, 1)}) {
        Vector3 screen = camera.WorldToScreenPoint(world);
        // The way back is only tried for points in front of the camera, so a point that fell
        // behind it would stop the test here.
        ASSERT_GT(screen.z, 0);
        ExpectNear(camera.ScreenToWorldPoint(screen), world, 1e-3f);
    }
}

TEST_F(CameraTest, TheScreenCentreAtDepthIsStraightAhead) {
    LoadScene({{"objects", {CameraObject({0, 1, 0})}}});
    ExpectNear(MainCamera().ScreenToWorldPoint({width() / 2, height() / 2, 4}), {0, 1, 4}, 1e-3f);
}

TEST_F(CameraTest, ARayThroughTheCentrePointsForwardFromTheNearPlane) {
    LoadScene({{"objects", {CameraObject({2, 0, 0})}}});
    Ray ray = MainCamera().ScreenPointToRay({width() / 2, height() / 2, 0});
    ExpectNear(ray.direction, {0, 0, 1}, 1e-5f);
    // The ray starts on the near plane, 0.3 in front of the camera, and GetPoint measures from
    // there: 10 along it is z 10.3.
    ExpectNear(ray.origin, {2, 0, 0.3f}, 1e-5f);
    ExpectNear(ray.GetPoint(10), {2, 0, 10.3f}, 1e-4f);
}

TEST_F(CameraTest, ARayFollowsTheCameraRotationAndIsUnitLength) {
    LoadScene({{"objects", {CameraObject({0, 0, 0}, {0, 90, 0})}}});
    Camera& camera = MainCamera();
    // A turn of 90 degrees about y swings forward from +z to +x.
    ExpectNear(camera.ScreenPointToRay({width() / 2, height() / 2, 0}).direction, {1, 0, 0}, 1e-5f);
    // The top left corner, where the ray is slanted both ways, so a direction that was not
    // normalized would show.
    Ray corner = camera.ScreenPointToRay({0, height(), 0});
    EXPECT_NEAR(glm::length(corner.direction), 1, 1e-5f);
    // Every point on the ray lands on the same screen point.
    Vector3 seen = camera.WorldToScreenPoint(corner.GetPoint(20));
    EXPECT_NEAR(seen.x, 0, 1e-2f);
    EXPECT_NEAR(seen.y, height(), 1e-2f);
}

TEST_F(CameraTest, TheScreenSizeShapesTheProjection) {
    LoadScene({{"objects", {CameraObject()}}});
    // Changed after the scene is loaded, so the projection has to read the size when it is asked.
    // The centre then moves to (960, 540).
    engine().screen = {1920, 1080};
    EXPECT_FLOAT_EQ(MainCamera().aspect(), 1920.0f / 1080.0f);
    ExpectNear(MainCamera().WorldToScreenPoint({0, 0, 3}), {960, 540, 3}, 1e-3f);
}

TEST_F(CameraTest, TheMainCameraIsTheActiveTaggedObjectWithAnEnabledCamera) {
    json untagged = {{"name", "Other"}, {"components", {{{"type", "Camera"}}}}};
    json inactive = CameraObject();
    inactive["name"] = "Sleeping";
    inactive["active"] = false;
    json disabled = CameraObject();
    disabled["name"] = "Disabled";
    disabled["components"][0]["enabled"] = false;
    json main = CameraObject();
    // The three that must be passed over come before the right one, so taking the first camera
    // found would fail.
    LoadScene({{"objects", {untagged, inactive, disabled, main}}});
    EXPECT_EQ(FindMainCamera(scene()), Object("/Camera").GetComponent<Camera>());

    Object("/Camera").SetActive(false);
    // Other still has an enabled camera on an active object, but without the tag it does not step
    // in.
    EXPECT_EQ(FindMainCamera(scene()), nullptr);
    // Becoming active is enough for Sleeping to be picked, with no reload of the scene.
    Object("/Sleeping").SetActive(true);
    EXPECT_EQ(FindMainCamera(scene()), Object("/Sleeping").GetComponent<Camera>());
}

}  // namespace
}  // namespace engine
