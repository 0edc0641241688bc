// The shipped playground's lights as a player sees them: the flickering lamp lights the wall
// behind it and its bulb glows with it.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameTypes.h"
#include "render/RenderFixture.h"

namespace render_tests {
namespace {

class ShippedPlaygroundRender : public RenderFixture {
protected:
    void RegisterTypes(engine::Registry& registry) override {
        RenderFixture::RegisterTypes(registry);
        game::RegisterGameTypes(registry);
    }
    void SetUp() override {
        LoadMode(std::filesystem::path(ARCADE_ASSETS_DIR) / "playground", 0);
        Step(30);  // the lamp has flickered a few times
    }
    Color At(const engine::Pixels& pixels, const Vector3& world) {
        Vector3 p = engine::FindMainCamera(scene())->WorldToScreenPoint(world);
        return PixelAt(pixels, {p.x, p.y});
    }
};

TEST_F(ShippedPlaygroundRender, TheFlickeringLampLightsTheWallAndItsBulbGlows) {
    const Vector3 bulb(-3, 3.2f, 9), wallBelow(-3, 2.2f, 9.74f);
    engine::Pixels lit = Render();
    Color glow = At(lit, bulb);
    EXPECT_GT(glow.r, 0.9f);
    EXPECT_GT(glow.g, 0.5f);

    auto& light = Object("/FlickerLamp").RequireComponent<engine::Light>();
    ASSERT_GE(light.intensity, 1.25f);
    light.SetEnabled(false);
    auto& bulbRenderer = Object("/FlickerLamp/Bulb").RequireComponent<engine::MeshRenderer>();
    bulbRenderer.emissionColor = {0, 0, 0, 1};
    engine::Pixels dark = Render();
    // Its warm light on the wall, and the glow, go with it.
    EXPECT_GT(At(lit, wallBelow).r, At(dark, wallBelow).r + 0.15f);
    EXPECT_GT(At(lit, wallBelow).r - At(lit, wallBelow).b, 0.1f);
    EXPECT_LT(At(dark, bulb).r, 0.4f);
}

}  // namespace
}  // namespace render_tests
