// The shipped ring mode as a player sees it: the ring's 24 pieces, painted ones filled in, and
// the ball icons in the ring's colour.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/Graphic.h"
#include "game/GameTypes.h"
#include "game/ballgame/BallHandler.h"
#include "game/ballgame/Rings.h"
#include "render/RenderFixture.h"

namespace render_tests {
namespace {

bool Greenish(const Color& c) {
    return c.g > 0.35f && c.r < 0.15f && c.b < 0.15f;
}

class ShippedRingsRender : public RenderFixture {
protected:
    void RegisterTypes(engine::Registry& registry) override {
        RenderFixture::RegisterTypes(registry);
        game::RegisterGameTypes(registry);
    }
    void SetUp() override {
        LoadMode(std::filesystem::path(ARCADE_ASSETS_DIR) / "rings");
        StepSeconds(1.1f);  // the ring has dropped in and the intro has gone
        ring_ = game::FindCircle(scene(), 0);
        ASSERT_NE(ring_, nullptr);
    }
    void PaintAll() {
        for (int i = 0; i < game::kSegmentCount; ++i) {
            auto& renderer = game::CircleChild(*ring_, i).RequireComponent<engine::MeshRenderer>();
            renderer.SetEnabled(true);
            renderer.color = {0, 1, 0, 1};
        }
    }
    // Separate stretches of green round the middle of the ring's top, seen from the camera.
    int GreenPiecesRoundTheTop(const engine::Pixels& pixels) {
        const engine::Camera& camera = *engine::FindMainCamera(scene());
        const Vector3 center = ring_->transform().position() + Vector3(0, 0.3f, 0);
        int pieces = 0;
        bool inside = false, first = false;
        for (int step = 0; step < 1440; ++step) {
            float angle = glm::radians(step * 0.25f);
            Vector3 screen = camera.WorldToScreenPoint(
                center + 2.8f * Vector3(std::cos(angle), 0, std::sin(angle)));
            bool green = Greenish(PixelAt(pixels, {screen.x, screen.y}));
            if (step == 0) first = green;
            if (green && !inside) ++pieces;
            inside = green;
        }
        return inside && first ? pieces - 1 : pieces;  // a piece across the starting point
    }
    int GreenPixels(const engine::Pixels& pixels) {
        int count = 0;
        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x) count += Greenish(pixels.At(x, y));
        return count;
    }

    engine::SceneObject* ring_ = nullptr;
};

TEST_F(ShippedRingsRender, UnpaintedPiecesShowAsSlotsAndPaintedOnesAreFilledInApart) {
    engine::Pixels unpainted = Render();
    EXPECT_EQ(GreenPixels(unpainted), 0);
    PaintAll();
    engine::Pixels painted = Render();
    EXPECT_GT(GreenPixels(painted), 2000);
    // The pieces show one by one, with gaps between them (at the sides a gap is under a pixel).
    int pieces = GreenPiecesRoundTheTop(painted);
    EXPECT_GE(pieces, 16);
    EXPECT_LE(pieces, 24);
}

TEST_F(ShippedRingsRender, TheBallIconsShowTheRingsColour) {
    engine::Pixels pixels = Render();
    for (const engine::UIElement& element : engine::LayoutCanvases(scene(), engine().screen)) {
        if (element.object->name != "Ball0") continue;
        EXPECT_TRUE(Near(PixelAt(pixels, element.center()), game::BallHandler::oneColor, 0.02f));
        return;
    }
    FAIL() << "the first ball icon is not shown";
}

}  // namespace
}  // namespace render_tests
