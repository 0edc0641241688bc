// Lamps, glowing materials, editable meshes and tapering lines, as the player sees them.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "render/RenderFixture.h"

namespace render_tests {
namespace {

// Builds a root object with the given transform. The components come as a JSON array, taken by
// value so it can be moved into the result.
json Thing(const std::string& name, const Vector3& position, json components,
           const Vector3& scale = {1, 1, 1}) {
    return {{"name", name},
            {"transform",
             {{"position", {position.x, position.y, position.z}},
              {"scale", {scale.x, scale.y, scale.z}}}},
            {"components", std::move(components)}};
}

// A grey wall 8 across facing the camera, 6 ahead.
json Wall() {
    // The grey has equal red, green and blue, so a difference between channels on the wall comes
    // from a lamp's colour and not from the wall.
    return Thing("Wall", {0, 0, 6},
                 {{{"type", "MeshRenderer"}, {"shape", "quad"}, {"color", {0.3, 0.3, 0.3}}}},
                 {8, 8, 1});
}

// The fields are taken by value so that the type can be added to them. The default place is 1 in
// front of the wall.
json Lamp(json fields, const Vector3& position = {0, 0, 5}) {
    fields["type"] = "Light";
    return Thing("Lamp", position, {fields});
}

class WorldRenderLights : public RenderFixture {
protected:
    // Finds the pixel that shows a world point, through the camera as it stands now. The scene
    // needs a main camera, and it must not have moved since the frame was rendered.
    Color At(const engine::Pixels& pixels, const Vector3& world) {
        Vector3 p = engine::FindMainCamera(scene())->WorldToScreenPoint(world);
        return PixelAt(pixels, {p.x, p.y});
    }
    // How much redder than green a point of the wall is.
    float Redness(const engine::Pixels& pixels, const Vector3& world) {
        Color c = At(pixels, world);
        return c.r - c.g;
    }
};

TEST_F(WorldRenderLights, APointLampLightsWhatIsNearItInItsColourUpToItsRange) {
    LoadScene(
        {{"objects",
          {CameraObject(), Wall(), Lamp({{"color", {1, 0, 0}}, {"intensity", 2}, {"range", 3}})}}});
    engine::Pixels lit = Render();
    // The lamp is 1 away from the wall's middle and about 2.24 from the point 2 up. The point 3.2
    // up is about 3.35 away, past the range of 3, yet still on the wall, which reaches 4 up.
    EXPECT_GT(Redness(lit, {0, 0, 6}), 0.3f);
    EXPECT_GT(Redness(lit, {0, 0, 6}), Redness(lit, {0, 2, 6}) + 0.1f);  // fading with distance
    EXPECT_NEAR(Redness(lit, {0, 3.2f, 6}), 0, 0.02f);                   // beyond its range

    // Intensity and the enabled flag are changed on the live lamp, and each new Render must show
    // the change. The first frame stays in lit for comparison.
    Get<engine::Light>("/Lamp").intensity = 4;
    EXPECT_GT(Redness(Render(), {0, 0, 6}), Redness(lit, {0, 0, 6}) + 0.1f);
    Get<engine::Light>("/Lamp").SetEnabled(false);
    EXPECT_NEAR(Redness(Render(), {0, 0, 6}), 0, 0.02f);
}

TEST_F(WorldRenderLights, ASpotLampLightsOnlyInsideItsCone) {
    // From 4 in front of the wall, a 40-degree cone reaches about 1.5 up and down.
    LoadScene({{"objects",
                {CameraObject(), Wall(),
                 Lamp({{"lightType", "spot"},
                       {"color", {0, 0, 1}},
                       {"intensity", 3},
                       {"range", 10},
                       {"spotAngle", 40}},
                      {0, 0, 2})}}});
    engine::Pixels pixels = Render();
    auto blueness = [&](const Vector3& at) {
        Color c = At(pixels, at);
        return c.b - c.g;
    };
    // The angle is the full width of the cone, so it opens 20 degrees to each side: 4 x tan 20 is
    // about 1.46. The point 1 up is inside and 2.5 up is outside. That last point is about 4.7
    // from the lamp, well within the range of 10, so it is the cone that cuts the light off.
    EXPECT_GT(blueness({0, 0, 6}), 0.3f);
    EXPECT_GT(blueness({0, 1, 6}), 0.3f);
    EXPECT_NEAR(blueness({0, 2.5f, 6}), 0, 0.02f);
}

TEST_F(WorldRenderLights, EmissionGlowsOnlyWhileItsKeywordIsOn) {
    json bulb = {{"type", "MeshRenderer"},
                 {"shape", "sphere"},
                 {"color", {0.1, 0.1, 0.1}},
                 {"emissionColor", {1, 0.8, 0}}};
    LoadScene({{"objects", {CameraObject(), Thing("Bulb", {0, 0, 5}, {bulb})}}});
    // The emission colour is already set in the scene but must not show yet: only the near-black
    // base colour may be seen until the keyword is enabled.
    Color dark = At(Render(), {0, 0, 5});
    EXPECT_LT(dark.r, 0.15f);
    auto& renderer = Get<engine::MeshRenderer>("/Bulb");
    renderer.EnableKeyword("_Emission");
    Color glowing = At(Render(), {0, 0, 5});
    EXPECT_GT(glowing.r, 0.95f);
    EXPECT_GT(glowing.g, 0.8f);
    EXPECT_LT(glowing.b, 0.15f);
    // Set through the named property, as a flicker does.
    renderer.SetColor(engine::MeshRenderer::PropertyToID("_EmissionColor"), {0, 0, 0.9f, 1});
    // The keyword is still on, so the new emission colour shows in the next frame.
    EXPECT_GT(At(Render(), {0, 0, 5}).b, 0.9f);
}

TEST_F(WorldRenderLights, AnEditedMeshIsDrawnAsChanged) {
    json grid = {{"type", "MeshFilter"}, {"size", {4, 4}}, {"resolution", 5}};
    json look = {{"type", "MeshRenderer"}, {"color", {1, 0, 0}}};
    LoadScene({{"objects",
                {CameraObject({0, 3, -2}, {30, 0, 0}), Thing("Sea", {0, 0, 4}, {grid, look})}}});
    // The camera looks down from 3 up, and its ray through this point only comes down to y 0 at z
    // 7. A flat 4 x 4 grid centred on z 4 ends at z 6, so the ray misses it; raised to y 1, the
    // grid lies right at the point.
    const Vector3 raised(0, 1, 4);
    EXPECT_LT(Redness(Render(), raised), 0.2f);  // the flat grid lies below that point
    engine::Mesh& mesh = Get<engine::MeshFilter>("/Sea").mesh();
    // This is a copy, so the edits reach the mesh only through SetVertices. The normals are
    // recalculated after that, because they have to come from the new positions.
    std::vector<Vector3> vertices = mesh.vertices();
    for (Vector3& v : vertices) v.y = 1;
    mesh.SetVertices(vertices);
    mesh.RecalculateNormals();
    EXPECT_GT(Redness(Render(), raised), 0.3f);
}

TEST_F(WorldRenderLights, ALineTapersAndBlendsFromItsStartToItsEnd) {
    LoadScene({{"objects",
                {CameraObject(), Thing("Rope", {0, 0, 0},
                                       {{{"type", "LineRenderer"},
                                         {"points", {{0, -3, 6}, {0, 3, 6}}},
                                         {"startWidth", 0.6},
                                         {"endWidth", 0.1},
                                         {"startColor", {1, 0, 0}},
                                         {"endColor", {0, 0, 1}}}})}}});
    engine::Pixels pixels = Render();
    EXPECT_TRUE(Near(At(pixels, {0.2f, -2.8f, 6}), {0.9f, 0, 0.1f, 1}, 0.12f));
    EXPECT_FALSE(Near(At(pixels, {0.2f, 2.8f, 6}), {0.1f, 0, 0.9f, 1}, 0.12f));  // thin there
    EXPECT_TRUE(Near(At(pixels, {0, 2.8f, 6}), {0.1f, 0, 0.9f, 1}, 0.12f));
}

}  // namespace
}  // namespace render_tests
