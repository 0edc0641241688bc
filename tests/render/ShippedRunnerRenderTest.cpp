// The shipped runner level as a player sees it: the menu's button and label, the HUD once play
// starts, the win screen only when the level is won.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/render/SpriteLook.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/Graphic.h"
#include "game/GameTypes.h"
#include "render/RenderFixture.h"

namespace render_tests {
namespace {

const Color kWhite{1, 1, 1, 1};

class ShippedRunnerRender : public RenderFixture {
protected:
    void RegisterTypes(engine::Registry& registry) override {
        RenderFixture::RegisterTypes(registry);
        game::RegisterGameTypes(registry);
    }
    void SetUp() override {
        LoadMode(std::filesystem::path(ARCADE_ASSETS_DIR) / "runner");
        Step();
    }
    // The white text pixels inside an element's rect.
    static int TextPixels(const engine::Pixels& pixels, const engine::UIElement& element) {
        return CountNear(pixels, element.min, element.max, kWhite, 0.12f);
    }
};

TEST_F(ShippedRunnerRender, TheMenuShowsThePlayButtonWithItsLabel) {
    engine::Pixels pixels = Render();
    engine::UIElement button = Placed(engine(), "/Canvas/MainMenuView/PlayButton");
    EXPECT_GT(TextPixels(pixels, Placed(engine(), "/Canvas/MainMenuView/PlayButton/Label")), 100);
    // The button's own colour fills its rect around the label.
    Color fill = PixelAt(pixels, button.min + Vector2(20, button.size().y / 2));
    Color outside = PixelAt(pixels, button.min - Vector2(20, 0));
    EXPECT_FALSE(Near(fill, outside, 0.1f));
}

TEST_F(ShippedRunnerRender, TheHudsLabelsShowOnceTheLevelStarts) {
    engine::Pixels menu = Render();
    Click("/Canvas/MainMenuView/PlayButton");
    Step(10);
    engine::Pixels playing = Render();
    engine::UIElement level = Placed(engine(), "/Canvas/HUD/ProgressBar/CLevelText");
    EXPECT_GT(TextPixels(playing, level), 20);
    EXPECT_EQ(TextPixels(menu, level), 0) << "the HUD is hidden on the menu";
}

TEST_F(ShippedRunnerRender, TheWinScreenIsDrawnOnlyOnceTheLevelIsWon) {
    engine::Pixels menu = Render();
    Click("/Canvas/MainMenuView/PlayButton");
    Step(10);
    Click("/Canvas/HUD/WinControl");
    StepSeconds(3);
    ASSERT_TRUE(Object("/Canvas/WinView").activeInHierarchy());
    engine::Pixels won = Render();
    engine::UIElement title = Placed(engine(), "/Canvas/WinView/Title");
    EXPECT_GT(TextPixels(won, title), 500);
    // The rating stars are drawn in their gold, and only on the win screen.
    engine::UIElement star = Placed(engine(), "/Canvas/WinView/Stars/Star1");
    Color gold = engine::IconLayers("star").at(0).color;
    EXPECT_GT(CountNear(won, star.min, star.max, gold, 0.1f), 1000);
    EXPECT_EQ(CountNear(menu, star.min, star.max, gold, 0.1f), 0) << "hidden on the menu";
    // Around the title only its card shows, whatever the runner carries behind it.
    Color card = PixelAt(won, Placed(engine(), "/Canvas/WinView/Card").min + Vector2(20, 20));
    int text = TextPixels(won, title);
    int area = static_cast<int>(title.size().x * title.size().y);
    EXPECT_GT(CountNear(won, title.min, title.max, card, 0.04f) + text, area * 8 / 10);
}

// The runner is where the player looks: no panel of the HUD covers it or the track just ahead
// of it, from the first frames of play (the instructions still up) to well into the level.
TEST_F(ShippedRunnerRender, NoPanelCoversTheRunnerOrTheTrackAhead) {
    Click("/Canvas/MainMenuView/PlayButton");
    const engine::Camera& camera = engine::RequireMainCamera(scene());
    for (float seconds : {0.2f, 2.5f, 6.0f}) {
        StepSeconds(seconds - static_cast<float>(engine().time.unscaledTime));
        Vector3 feet = Object("/Player").transform().position();
        Vector3 low = camera.WorldToScreenPoint(feet + Vector3(-0.4f, 0, 0));
        Vector3 high = camera.WorldToScreenPoint(feet + Vector3(0.4f, 1.8f, 0));
        // The runner and as much again of the track above it.
        engine::UIElement sight;
        sight.min = {low.x, low.y};
        sight.max = {high.x, high.y + (high.y - low.y)};
        for (const engine::UIElement& element : engine::LayoutCanvases(scene(), engine().screen)) {
            const auto* image = element.object->GetComponent<engine::Image>();
            if (!image || !image->enabled() || image->color.a * element.alpha < 0.05f) continue;
            bool overlaps = element.min.x < sight.max.x && sight.min.x < element.max.x &&
                            element.min.y < sight.max.y && sight.min.y < element.max.y;
            EXPECT_FALSE(overlaps)
                << element.object->Path() << " covers the runner at " << seconds << " s";
        }
    }
}

}  // namespace
}  // namespace render_tests
