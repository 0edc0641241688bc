/*
 * Checks the helpers that place things on screen: icons flying to their counters, a name tag
 * following an enemy, the quest arrow's heading, and world-to-screen conversion. Each test loads a
 * small scene built from JSON, steps it, and compares positions or angles with values worked out
 * by hand for a 540 by 960 screen, whose center is (270, 480). PositionProbe collects positions in
 * a static list shared by the tests, so SetUp empties it before each one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/camera/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/GameFixture.h"
#include "game/economy/QuestPointer.h"
#include "game/economy/UIUtils.h"
#include "support/SceneObjects.h"

using engine::Vector3;
using nlohmann::json;
using testing_support::CameraObject;

namespace {

// Where its object is after each frame's tweens, so a removed object's last place is known.
class PositionProbe : public engine::Component {
public:
    // Static, so the list outlives the probe and the object it sits on. It keeps growing until
    // someone clears it.
    static inline std::vector<Vector3> seen;
    void LateUpdate() override { seen.push_back(transform().position()); }
};

json At(const Vector3& p) {
    return {{"position", {p.x, p.y, p.z}}};
}

// Takes no children; a test that needs some adds a "children" entry to the returned object.
json Node(const std::string& name, const Vector3& position, json components = json::array(),
          const std::string& tag = "Untagged") {
    return {{"name", name}, {"tag", tag}, {"transform", At(position)}, {"components", components}};
}

// Half the vertical view of the default 60-degree camera, at depth 1.
const float kTanHalfFov = std::tan(std::numbers::pi_v<float> / 6);

class ScreenHelpersTest : public testing_support::GameFixture {
protected:
    void SetUp() override { PositionProbe::seen.clear(); }
    // Scenes name components by their registered type, so the probe has to be added to the game's
    // own types before a scene can use it.
    void RegisterTypes(engine::Registry& registry) override {
        GameFixture::RegisterTypes(registry);
        registry.Register<PositionProbe>("PositionProbe");
    }
};

struct IconCase {
    std::string iconTag;
    Vector3 counter;
};

TEST_F(ScreenHelpersTest, IconFliesToItsCounterInOneAndAHalfSecondsThenGoes) {
    // The icon's tag decides which counter it flies to. All three counters are in each scene, so
    // an icon that picked the wrong one would end in the wrong place.
    const Vector3 start{270, 480, 0};
    const IconCase cases[] = {
        {"BanknoteUI", {-100, 900, 0}}, {"PlankUI", {200, 900, 0}}, {"JewelUI", {400, 900, 0}}};
    for (const IconCase& c : cases) {
        // Without this the frames of the previous icon would still be in the list, and both the
        // count and the index below would be off.
        PositionProbe::seen.clear();
        LoadScene({{"objects",
                    {Node("Coins", {-100, 900, 0}, json::array(), "banknoteP"),
                     Node("Planks", {200, 900, 0}, json::array(), "plankP"),
                     Node("Jewels", {400, 900, 0}, json::array(), "jewelP"),
                     Node("Icon", start, {{{"type", "UIAnimate"}}, {{"type", "PositionProbe"}}},
                          c.iconTag)}}});
        StepSeconds(1.5f);
        EXPECT_EQ(scene().FindPath("/Icon"), nullptr) << c.iconTag;
        // One frame per sixtieth of a second, and the last one at the counter.
        ASSERT_EQ(PositionProbe::seen.size(), 90u) << c.iconTag;
        EXPECT_NEAR(glm::distance(PositionProbe::seen.back(), c.counter), 0, 1e-3f) << c.iconTag;
        // Eased out: past the middle of the way at half time (sin 45 degrees of it).
        Vector3 halfway = start + (c.counter - start) * std::sin(std::numbers::pi_v<float> / 4);
        // Index 44 is the 45th of 90 frames, so 0.75 s. For the banknote icon, sin 45 degrees is
        // about 0.707, which puts the point near (8.4, 777).
        EXPECT_NEAR(glm::distance(PositionProbe::seen[44], halfway), 0, 1e-2f) << c.iconTag;
    }
}

TEST_F(ScreenHelpersTest, NameTagPanelFollowsItsObjectOnScreen) {
    LoadScene({{"objects",
                {CameraObject(), Node("Tag", {0, 0, 0}),
                 Node("Enemy", {0, 0, 10}, {{{"type", "ClampName"}, {"panel", "/Tag"}}})}}});
    Step();
    // An object straight ahead lands on the center of the screen. The third coordinate is its
    // depth in front of the camera, not a screen position.
    EXPECT_NEAR(glm::distance(PositionOf("/Tag"), Vector3(270, 480, 10)), 0, 1e-3f);
    // At depth 20 the upper edge of the view is 20 times the tangent of 30 degrees up, about 11.5,
    // so the tag must sit at the top of the screen, y = 960.
    Object("/Enemy").transform().SetPosition({0, 20 * kTanHalfFov, 20});
    Step();
    EXPECT_NEAR(glm::distance(PositionOf("/Tag"), Vector3(270, 960, 20)), 0, 1e-2f);
}

struct AngleCase {
    Vector3 dir;
    float degrees;
};

TEST_F(ScreenHelpersTest, AngleFromVectorIsTheHeadingInTheGroundPlane) {
    // The heading is measured from the x axis toward the z axis and kept from 0 up to 360, so (1,
    // 0, -1) gives 315 and not -45. Height is ignored, and a vector with no length on the ground
    // gives 0.
    const AngleCase cases[] = {
        {{1, 0, 0}, 0},  {{0, 0, 1}, 90},   {{0, 0, -1}, 270}, {{-1, 5, 0}, 180},
        {{3, 0, 3}, 45}, {{1, 0, -1}, 315}, {{0, 4, 0}, 0},    {{0, 0, 0}, 0},
    };
    LoadScene({{"objects", {Node("Quest", {0, 0, 0}, {{{"type", "QuestPointer"}}})}}});
    auto& pointer = Get<game::QuestPointer>("/Quest");
    for (const AngleCase& c : cases) {
        EXPECT_NEAR(pointer.GetAngleFromVectorFloat(c.dir), c.degrees, 1e-3f)
            << c.dir.x << "," << c.dir.y << "," << c.dir.z;
    }
}

TEST_F(ScreenHelpersTest, QuestArrowTurnsTowardTheOriginFromTheCamera) {
    json quest = Node("Quest", {0, 0, 0}, {{{"type", "QuestPointer"}}});
    quest["children"] = {Node("Pointer", {0, 0, 0}, {{{"type", "RectTransform"}}})};
    // From the camera to the origin is (0, -3, -10). Without the height that is straight along
    // negative z, a heading of 270.
    LoadScene({{"objects", {CameraObject({0, 3, 10}), quest}}});
    Step();
    auto& pointer = Get<game::QuestPointer>("/Quest");
    EXPECT_EQ(pointer.targetPosition, Vector3(0, 0, 0));
    ASSERT_EQ(pointer.pointerRect.Get(), &Get<engine::RectTransform>("/Quest/Pointer"));
    // Compares rotations rather than angles: the dot product of two unit quaternions is 1 or -1
    // when they describe the same rotation, since q and -q turn alike, hence the absolute value.
    auto turned = [&](float degrees) {
        return glm::abs(glm::dot(Object("/Quest/Pointer").transform().localRotation(),
                                 engine::QuaternionFromEuler({0, 0, degrees})));
    };
    EXPECT_NEAR(turned(270), 1, 1e-5f);

    // A camera standing on the target still gives a usable rotation.
    Object("/Camera").transform().SetPosition({0, 0, 0});
    Step();
    EXPECT_NEAR(turned(0), 1, 1e-5f);
}

// With a 90-degree view the screen's top-left corner at depth 10 is 10 up and 10 * 540 / 960 left.
TEST_F(ScreenHelpersTest, UtilsUseTheirOwnCameraAndLogRunnerAndTarget) {
    const Vector3 topLeft{-10 * 540.0f / 960.0f, 10, 10};
    json utils = Node(
        "Utils", {0, 0, 0},
        {{{"type", "Camera"}, {"fieldOfView", 90}}, {{"type", "UIUtils"}, {"target", "/Target"}}});
    // The scene's other camera stands 100 units to the side. The expected numbers come out only
    // through the camera on the Utils object itself, which looks from the origin.
    LoadScene({{"objects",
                {CameraObject({100, 0, 0}), utils,
                 Node("Player", {0, 0, 10}, {{{"type", "Player"}}}), Node("Target", topLeft)}}});
    Step();
    auto& instance = *game::UIUtils::instance;
    EXPECT_EQ(&instance, &Get<game::UIUtils>("/Utils"));
    EXPECT_EQ(instance.cam.Get(), &Get<engine::Camera>("/Utils"));
    // The player is straight ahead of that camera and so at the center; the target sits on the
    // top-left corner, where x is 0 and y is the full 960.
    EXPECT_TRUE(ConsoleHas("Player is 270 X 480 Y"));
    EXPECT_TRUE(ConsoleHas("Target is 0 X 960 Y"));

    const Vector3 point{2.8125f, -5, 10};  // halfway to the right edge, a quarter from the bottom
    // Half the view is 5.625 wide and 10 high at this depth. So x is 270 + 270 * 2.8125 / 5.625 =
    // 405, and y is 480 - 480 * 5 / 10 = 240.
    EXPECT_NEAR(glm::distance(instance.GetScreenPositionOfObject(point), Vector3(405, 240, 10)), 0,
                1e-3f);
    EXPECT_NEAR(instance.GetScreenXPositionOfObject(point), 405, 1e-3f);
    EXPECT_NEAR(instance.GetScreenYPositionOfObject(point), 240, 1e-3f);
}

}  // namespace
