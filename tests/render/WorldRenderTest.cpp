// The world drawn through the main camera: each thing where the camera puts it, in its colour.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/render/SpriteLook.h"
#include "render/RenderFixture.h"

namespace render_tests {
namespace {

// A lit red surface: red, darker where the light is low, never other hues.
bool IsLitRed(const Color& c) {
    // The floor of 0.3 leaves room for shading, while the caps on green and blue reject sky, white
    // and grey: (0.35, 0.05, 0.05) passes, (0.25, 0, 0) is too dark.
    return c.r > 0.3f && c.g < 0.12f && c.b < 0.12f;
}

// Sets only a position in the transform, so tests can add local offsets to it to get world points.
// Children are added by the caller afterwards.
json Thing(const std::string& name, const Vector3& position, const std::vector<json>& components,
           bool active = true) {
    return {{"name", name},
            {"active", active},
            {"transform", {{"position", {position.x, position.y, position.z}}}},
            {"components", json(components)}};
}

class WorldRender : public RenderFixture {
protected:
    // Needs a loaded scene with a main camera, since the camera found is used without a check. The
    // depth is dropped, so a point hidden behind something still gives a pixel.
    Vector2 Project(const Vector3& world) {
        Vector3 p = engine::FindMainCamera(scene())->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // A corner of the picture that nothing in these scenes covers.
    static Color Sky(const engine::Pixels& pixels) { return pixels.At(2, pixels.height - 3); }
};

struct ShapeCase {
    const char* shape;
    // Component fields laid over the common mesh fields; an empty object adds nothing.
    json fields;
    Vector3 probe;  // a point of the shape's surface that the cameras see, in its local space
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as
// ShapeCase; failures then name the shape instead of dumping bytes.
void PrintTo(const ShapeCase& c, std::ostream* out) {
    *out << c.shape;
}

struct CameraPose {
    Vector3 position, rotation;
};

void PrintTo(const CameraPose& p, std::ostream* out) {
    *out << "camera at " << p.position.x << ", " << p.position.y << ", " << p.position.z;
}

class MeshShapes : public WorldRender,
                   public ::testing::WithParamInterface<std::tuple<ShapeCase, CameraPose>> {};

// Loads one red shape and a camera, draws them, and looks where the camera's own projection says
// the surface should be. Drawing and projection must therefore agree for each pose.
TEST_P(MeshShapes, AppearInTheirColourWhereTheMainCameraProjectsThem) {
    const auto& [shape, pose] = GetParam();
    Vector3 at(0.5f, 0, 6);
    json mesh = {{"type", "MeshRenderer"}, {"shape", shape.shape}, {"color", {1, 0, 0}}};
    // Adds the case's fields and overwrites equal keys; of the cases here only the ring segment
    // brings some, its radii and angle.
    mesh.update(shape.fields);
    LoadScene(
        {{"objects", {CameraObject(pose.position, pose.rotation), Thing("Thing", at, {mesh})}}});
    engine::Pixels pixels = Render();

    // Adding the local probe to the position is right only because the object is neither turned
    // nor scaled.
    Vector2 onSurface = Project(at + shape.probe);
    // A fatal check, so that no pixel is read outside the 540 by 960 picture when a probe or pose
    // is badly chosen.
    ASSERT_TRUE(onSurface.x > 0 && onSurface.x < 540 && onSurface.y > 0 && onSurface.y < 960)
        << shape.shape;
    Color seen = PixelAt(pixels, onSurface);
    EXPECT_TRUE(IsLitRed(seen)) << shape.shape << " at " << onSurface.x << ", " << onSurface.y
                                << ": " << seen.r << " " << seen.g << " " << seen.b;
    // Away from it the sky shows.
    EXPECT_FALSE(IsLitRed(PixelAt(pixels, Project(at + Vector3(0, 4, 0)))));
}

// Degrees 0 gives (radius, 0, 0); turning about y keeps the height at 0 and the distance from the
// axis.
Vector3 AroundY(float degrees, float radius) {
    return engine::QuaternionFromEuler({0, degrees, 0}) * Vector3(radius, 0, 0);
}

// Seven shapes under two poses make 14 cases. The capsule and cylinder are probed 0.8 from the
// centre to check their length too, and the ring segment at 1.5, midway between its radii, because
// its centre is a hole.
INSTANTIATE_TEST_SUITE_P(
    Table, MeshShapes,
    ::testing::Combine(
        ::testing::Values(ShapeCase{"cube", json::object(), {0, 0, 0}},
                          ShapeCase{"sphere", json::object(), {0, 0, 0}},
                          ShapeCase{"capsule", json::object(), {0, 0.8f, 0}},
                          ShapeCase{"cylinder", json::object(), {0, -0.8f, 0}},
                          ShapeCase{"quad", json::object(), {0.3f, 0.3f, 0}},
                          ShapeCase{"plane", json::object(), {2, 0, 1}},
                          // Half way round a quarter ring: turning as a rotation about y turns.
                          ShapeCase{"ringSegment",
                                    {{"innerRadius", 1}, {"outerRadius", 2}, {"angle", 90}},
                                    AroundY(45, 1.5f)}),
        ::testing::Values(CameraPose{{0, 1.5f, -2}, {12, 0, 0}},
                          CameraPose{{-3, 5, 0}, {35, 25, 0}})),
    [](const auto& info) {
        // The pose is the last generator and so varies fastest: index 0 is cubeAhead, 1 is
        // cubeFromAbove. Telling the poses apart by an odd index works only while there are
        // exactly two; a third would give duplicate names, which GoogleTest rejects.
        return std::string(std::get<0>(info.param).shape) +
               (info.index % 2 ? "FromAbove" : "Ahead");
    });

TEST_F(WorldRender, ARingSegmentCoversOnlyItsAngle) {
    LoadScene({{"objects",
                {CameraObject({0, 6, -1}, {80, 0, 0}), Thing("Ring", {0, 0, 0},
                                                             {{{"type", "MeshRenderer"},
                                                               {"shape", "ringSegment"},
                                                               {"color", {1, 0, 0}},
                                                               {"innerRadius", 1},
                                                               {"outerRadius", 2},
                                                               {"angle", 90}}})}}});
    // The camera stands 6 up and 1 back, pitched 80 degrees, so it looks almost straight down at
    // the ring's centre.
    engine::Pixels pixels = Render();
    // Degrees 10 and 80 lie just inside the two ends of the quarter; -45 and 180 lie well outside
    // it, at the same radius.
    EXPECT_TRUE(IsLitRed(PixelAt(pixels, Project(AroundY(10, 1.5f)))));
    EXPECT_TRUE(IsLitRed(PixelAt(pixels, Project(AroundY(80, 1.5f)))));
    EXPECT_FALSE(IsLitRed(PixelAt(pixels, Project(AroundY(-45, 1.5f)))));
    EXPECT_FALSE(IsLitRed(PixelAt(pixels, Project(AroundY(180, 1.5f)))));
    EXPECT_FALSE(IsLitRed(PixelAt(pixels, Project(AroundY(45, 0.5f)))))
        << "inside the inner radius";
}

TEST_F(WorldRender, InactiveObjectsAndDisabledRenderersAreNotDrawn) {
    json red = {{"type", "MeshRenderer"}, {"color", {1, 0, 0}}};
    // A copy, so disabling it leaves the shared red component enabled for the other objects.
    json off = red;
    off["enabled"] = false;
    // Only the parent is inactive. The child is active with an enabled renderer, so it stays
    // hidden only if the parent's state counts for it.
    json hiddenParent = Thing("HiddenParent", {0, 0, 0}, {}, false);
    hiddenParent["children"] = {Thing("Child", {-2, -2, 8}, {red})};
    LoadScene({{"objects",
                {CameraObject({0, 0, 0}), Thing("Shown", {2, 2, 8}, {red}),
                 Thing("Inactive", {-2, 2, 8}, {red}, false), Thing("Disabled", {2, -2, 8}, {off}),
                 hiddenParent}}});
    engine::Pixels pixels = Render();
    Color sky = Sky(pixels);
    EXPECT_TRUE(IsLitRed(PixelAt(pixels, Project({2, 2, 8}))));
    for (Vector3 at : {Vector3(-2, 2, 8), Vector3(2, -2, 8), Vector3(-2, -2, 8)})
        EXPECT_TRUE(Near(PixelAt(pixels, Project(at)), sky)) << at.x << ", " << at.y;

    // Switching the object on after loading shows that the drawing follows the present state, not
    // the one in the scene file.
    Object("/Inactive").SetActive(true);
    Step();
    EXPECT_TRUE(IsLitRed(PixelAt(Render(), Project({-2, 2, 8}))));
}

TEST_F(WorldRender, WithoutAMainCameraOnlyTheSkyShows) {
    json camera = CameraObject({0, 0, 0});
    // The camera stays in the scene but loses the tag, with the cube straight ahead of it, so
    // drawing through just any camera would show red.
    camera["tag"] = "Untagged";
    LoadScene(
        {{"objects",
          {camera, Thing("Cube", {0, 0, 5}, {{{"type", "MeshRenderer"}, {"color", {1, 0, 0}}}})}}});
    engine::Pixels pixels = Render();
    // Compares the whole picture with one corner pixel, so the sky must be even to within
    // CountDiffering's tolerance. Project is of no use here, as there is no main camera to find.
    EXPECT_EQ(CountDiffering(pixels, {0, 0}, {540, 960}, Sky(pixels)), 0);
}

TEST_F(WorldRender, SpritesShowTheColourOfTheirNameTintedByTheirColour) {
    LoadScene(
        {{"objects",
          {CameraObject({0, 0, 0}),
           Thing("Plain", {-1.5f, 0, 6}, {{{"type", "SpriteRenderer"}, {"sprite", "gem-blue"}}}),
           Thing("Tinted", {1.5f, 0, 6},
                 {{{"type", "SpriteRenderer"},
                   {"sprite", "gem-blue"},
                   {"color", {0.5, 0.5, 0.5}}}})}}});
    engine::Pixels pixels = Render();
    // The expected colour is looked up rather than written out, so the test holds if the sprite's
    // look changes. The tint multiplies each channel: 0.8 under a tint of 0.5 shows as 0.4.
    Color look = engine::LookOfSprite("gem-blue").color;
    EXPECT_TRUE(Near(PixelAt(pixels, Project({-1.5f, 0, 6})), look));
    EXPECT_TRUE(Near(PixelAt(pixels, Project({1.5f, 0, 6})),
                     {look.r * 0.5f, look.g * 0.5f, look.b * 0.5f, 1}));
}

TEST_F(WorldRender, LinesRunThroughTheirPoints) {
    LoadScene({{"objects",
                {CameraObject({0, 0, 0}), Thing("Laser", {0, 0, 0},
                                                {{{"type", "LineRenderer"},
                                                  {"points", {{-1, -1, 6}, {1, 0.5, 6}, {1, 2, 6}}},
                                                  {"startWidth", 0.2},
                                                  {"endWidth", 0.2},
                                                  {"startColor", {0, 0, 1}},
                                                  {"endColor", {0, 0, 1}}}})}}});
    engine::Pixels pixels = Render();
    const Color blue{0, 0, 1, 1};
    // The probes are the midpoints of the two stretches: (-1, -1) to (1, 0.5) gives (0, -0.25),
    // and (1, 0.5) to (1, 2) gives (1, 1.25).
    EXPECT_TRUE(Near(PixelAt(pixels, Project({0, -0.25f, 6})), blue));
    EXPECT_TRUE(Near(PixelAt(pixels, Project({1, 1.25f, 6})), blue));
    EXPECT_FALSE(Near(PixelAt(pixels, Project({-1, 1, 6})), blue));
}

// A square drawn as a loop has its closing side; the band widens from 0.05 to 0.6 round it.
TEST_F(WorldRender, ALoopClosesAndItsBandWidensToTheEndWidth) {
    LoadScene({{"objects",
                {CameraObject({0, 0, 0}),
                 Thing("Frame", {0, 0, 0},
                       {{{"type", "LineRenderer"},
                         {"points", {{-1, -1, 6}, {1, -1, 6}, {1, 1, 6}, {-1, 1, 6}}},
                         {"startWidth", 0.05},
                         {"endWidth", 0.6},
                         {"loop", true},
                         {"startColor", {0, 0, 1}},
                         {"endColor", {0, 0, 1}}}})}}});
    engine::Pixels pixels = Render();
    const Color blue{0, 0, 1, 1};
    EXPECT_TRUE(Near(PixelAt(pixels, Project({-1, 0.5f, 6})), blue));  // the closing side
    // Across the first side the band is thin, across the last it is wide.
    EXPECT_FALSE(Near(PixelAt(pixels, Project({-0.5f, -0.85f, 6})), blue));
    // This point is 0.2 outside the side at x = -1, so the band must be over 0.4 wide there. The
    // probe before it is 0.15 from the first side, which a band under 0.3 wide does not reach.
    EXPECT_TRUE(Near(PixelAt(pixels, Project({-1.2f, -0.2f, 6})), blue));
    // The middle stays empty: a loop is an outline, not a filled square.
    EXPECT_FALSE(Near(PixelAt(pixels, Project({0, 0, 6})), blue));
}

TEST_F(WorldRender, WorldTextIsDrawnAtItsObject) {
    LoadScene({{"objects",
                {CameraObject({0, 0, 0}),
                 Thing("Label", {0, 1, 12},
                       {{{"type", "TextLabel3D"}, {"text", "LEVEL 7"}, {"fontSize", 8}}})}}});
    engine::Pixels pixels = Render();
    Vector2 center = Project({0, 1, 12});
    Vector2 half(60, 25);
    // The rectangle is 120 by 50 pixels, but letters are thin strokes with blended edges, so 40
    // nearly white pixels are enough.
    EXPECT_GT(CountNear(pixels, center - half, center + half, {1, 1, 1, 1}, 0.1f), 40);
    Vector2 below = Project({0, -2, 12});
    // A rectangle of the same size three units lower must be bare sky, so the text is at its
    // object and not spread over the picture.
    EXPECT_EQ(CountDiffering(pixels, below - half, below + half, Sky(pixels)), 0);
}

TEST_F(WorldRender, ParticlesShowForTheirLifetimeOnly) {
    LoadScene({{"objects",
                {CameraObject({0, 0, 0}), Thing("Sparks", {0, 0, 5},
                                                {{{"type", "ParticleEffect"},
                                                  {"lifetime", 0.5},
                                                  {"color", {0, 1, 0}},
                                                  {"startSize", 1},
                                                  {"emissionCount", 12}}})}}});
    Step();
    Vector2 center = Project({0, 0, 5});
    Vector2 half(120, 120);
    const Color green{0, 1, 0, 1};
    // Asks for only 50 of the 240 by 240 pixels, so the test does not depend on where each
    // particle flies.
    EXPECT_GT(CountNear(Render(), center - half, center + half, green, 0.15f), 50);
    // Longer than the 0.5 s lifetime, so the particles seen in the first picture have run out by
    // the second.
    StepSeconds(0.6f);
    engine::Pixels after = Render();
    EXPECT_EQ(CountDiffering(after, center - half, center + half, Sky(after)), 0);
}

}  // namespace
}  // namespace render_tests
