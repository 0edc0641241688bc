// The shipped runner level as a player sees it: the menu's button and label, the HUD once play
// starts, the win screen only when the level is won.
#include <gtest/gtest.h>

#include "engine/ui/CanvasLayout.h"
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
    EXPECT_EQ(TextPixels(menu, title), 0) << "hidden on the menu";
}

}  // namespace
}  // namespace render_tests
