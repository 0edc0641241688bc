// The canvas drawn over the world: images in their colours, alphas and fills, text where its
// rect is, hierarchy order, scaling with the screen, and the look of a button's state.
#include <gtest/gtest.h>

#include "engine/render/SpriteLook.h"
#include "engine/runtime/PointerRouter.h"
#include "engine/ui/Graphic.h"
#include "render/RenderFixture.h"
#include "support/CaseName.h"

namespace render_tests {
namespace {

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};
// The centre of the 540 x 960 screen, where an element at canvas position (0, 0) lands. Tests that
// change the screen size must work out their own middle.
const Vector2 kMiddle(270, 480);

// A plain (sprite-less) image: a rectangle of its colour.
json ImageObject(const std::string& name, const Vector2& at, const Vector2& size,
                 const Color& color, const json& more = json::object()) {
    // `more` is merged last, so it can add fields such as `sprite` or `fillAmount` and would also
    // replace the colour. It must be a JSON object, since `update` throws on anything else; hence
    // the empty object as its default.
    json image = {{"type", "Image"}, {"color", {color.r, color.g, color.b, color.a}}};
    image.update(more);
    return {{"name", name}, {"components", {Rect(at, size), image}}};
}

// `type` picks the component, TextLabel or RichTextLabel, while the object's name stays "Label",
// so its path is "/Canvas/Label" when it sits directly on the canvas. No colour is set, and the
// tests count white pixels, so they depend on white being the default.
json Label(const std::string& type, const std::string& text, float size,
           const Vector2& rect = {600, 200}) {
    return {
        {"name", "Label"},
        {"components", {Rect({0, 0}, rect), {{"type", type}, {"text", text}, {"fontSize", size}}}}};
}

class CanvasRender : public RenderFixture {
protected:
    // The background is sampled from the frame under test, one pixel in from a corner. A test
    // using it must keep that corner free of UI, and the background has to be nearly even, because
    // this one colour stands for it across the whole screen.
    static Color Sky(const engine::Pixels& pixels) { return pixels.At(1, 1); }
};

// Each parameter lists group alphas from the outermost group to the innermost; an empty list means
// the image has no group above it.
class GroupAlphas : public CanvasRender,
                    public ::testing::WithParamInterface<std::vector<float>> {};

TEST_P(GroupAlphas, MultiplyTheImagesAlpha) {
    // The image at alpha 0.8 sits inside one CanvasGroup per entry, outermost first.
    json tree = ImageObject("Box", {0, 0}, {200, 200}, {1, 0, 0, 0.8f});
    float alpha = 0.8f;
    // The tree is wrapped from the inside out, so the list is walked backwards and its first entry
    // ends up as the outermost group. `alpha` gathers the expected product on the way: {1, 0.25,
    // 1} gives 0.8 x 1 x 0.25 x 1 = 0.2.
    for (auto it = GetParam().rbegin(); it != GetParam().rend(); ++it) {
        tree = {{"name", "Group"},
                {"components", {{{"type", "CanvasGroup"}, {"alpha", *it}}}},
                {"children", json::array({tree})}};
        alpha *= *it;
    }
    LoadScene({{"objects", {CanvasObject({tree})}}});
    engine::Pixels pixels = Render();
    // The product goes to Blend as one opacity over the sky of the same frame. The tolerance is
    // tighter than the default 0.05 so that a slightly wrong alpha shows.
    EXPECT_TRUE(Near(PixelAt(pixels, kMiddle), Blend(Sky(pixels), kRed, alpha), 0.02f))
        << "alpha " << alpha;
}

INSTANTIATE_TEST_SUITE_P(Table, GroupAlphas,
                         ::testing::Values(std::vector<float>{}, std::vector<float>{0.5f},
                                           std::vector<float>{0.5f, 0.5f},
                                           std::vector<float>{1, 0.25f, 1}),
                         [](const auto& info) {
                             // The groups' alphas in percent, outermost first: "Of100_25_100".
                             std::string name = "Of";
                             // Casting to int cuts off fractions of a percent, so alphas that
                             // differ by less could give two cases the same name, which GoogleTest
                             // rejects.
                             for (float alpha : info.param)
                                 name += std::to_string(static_cast<int>(alpha * 100)) + "_";
                             // Drops the trailing underscore. An empty list leaves just "Of", two
                             // characters long, and is named "NoGroup" instead.
                             return name.size() > 2 ? name.substr(0, name.size() - 1) : "NoGroup";
                         });

TEST_F(CanvasRender, AZeroGroupAlphaHidesEverythingBelowIt) {
    LoadScene({{"objects",
                {CanvasObject({{{"name", "Group"},
                                {"components", {{{"type", "CanvasGroup"}, {"alpha", 0}}}},
                                {"children",
                                 {ImageObject("Box", {0, 0}, {200, 200}, kRed),
                                  Label("TextLabel", "HIDDEN", 60)}}}})}}});
    engine::Pixels pixels = Render();
    // An image and a label both sit under the group, so a zero count over the whole screen covers
    // both ways of drawing.
    EXPECT_EQ(CountDiffering(pixels, {0, 0}, {540, 960}, Sky(pixels)), 0);
}

TEST_F(CanvasRender, AnImageFillsFromTheLeftByItsFillAmount) {
    LoadScene(
        {{"objects",
          {CanvasObject({ImageObject("Bar", {0, 0}, {800, 100}, kRed, {{"fillAmount", 0.25}})})}}});
    // The bar spans x 70 to 470 on screen; a quarter of it is 70 to 170.
    engine::Pixels pixels = Render();
    // Two probes stand on each side of the fill's end at x 170, the nearest ones ten pixels away.
    // The one at 400 is still within the bar's full rect, so it would be red if the fill amount
    // were ignored.
    EXPECT_TRUE(Near(PixelAt(pixels, {80, 480}), kRed));
    EXPECT_TRUE(Near(PixelAt(pixels, {160, 480}), kRed));
    EXPECT_TRUE(Near(PixelAt(pixels, {180, 480}), Sky(pixels)));
    EXPECT_TRUE(Near(PixelAt(pixels, {400, 480}), Sky(pixels)));
}

TEST_F(CanvasRender, LaterSiblingsAndChildrenAreDrawnOnTop) {
    json parent = ImageObject("Parent", {-200, 0}, {300, 300}, kRed);
    parent["children"] = {ImageObject("Child", {0, 0}, {100, 100}, kBlue)};
    LoadScene({{"objects",
                {CanvasObject({parent, ImageObject("First", {200, 0}, {300, 300}, kRed),
                               ImageObject("Second", {250, 0}, {300, 300}, kBlue)})}}});
    engine::Pixels pixels = Render();
    // On screen the parent spans x 95 to 245 and its child 145 to 195; "First" spans 295 to 445
    // and "Second" 320 to 470. The blue probes at 170 and 380 lie where two images overlap, the
    // red ones at 110 and 310 where just the lower image is.
    EXPECT_TRUE(Near(PixelAt(pixels, {170, 480}), kBlue)) << "a child over its parent";
    EXPECT_TRUE(Near(PixelAt(pixels, {110, 480}), kRed));
    EXPECT_TRUE(Near(PixelAt(pixels, {380, 480}), kBlue)) << "the second sibling over the first";
    EXPECT_TRUE(Near(PixelAt(pixels, {310, 480}), kRed));
}

TEST_F(CanvasRender, SpritesTakeTheColourOfTheirName) {
    LoadScene({{"objects",
                {CanvasObject({ImageObject("Panel", {-200, 0}, {300, 300}, {1, 1, 1, 1},
                                           {{"sprite", "panel-plank"}}),
                               ImageObject("Coin", {200, 0}, {300, 300}, {1, 1, 1, 1},
                                           {{"sprite", "coin"}})})}}});
    engine::Pixels pixels = Render();
    // Both images are white, which has to leave the sprite's own colour unchanged.
    EXPECT_TRUE(Near(PixelAt(pixels, {170, 480}), engine::LookOfSprite("panel-plank").color));
    EXPECT_TRUE(Near(PixelAt(pixels, {370, 480}), engine::LookOfSprite("coin").color));
    // A coin is round: its rect's corner is empty, the panel's corner region is not.
    EXPECT_TRUE(Near(PixelAt(pixels, {300, 410}), Sky(pixels)));
    // The panel covers x 95 to 245 and y 405 to 555, so this point is 45 pixels in from its left
    // edge and 15 above its bottom.
    EXPECT_TRUE(Near(PixelAt(pixels, {140, 420}), engine::LookOfSprite("panel-plank").color));
}

TEST_F(CanvasRender, IconsAreDrawnAsTheirShapesInTheirOwnColours) {
    // 300 x 300 canvas units are 150 pixels: the star around x 195, the coin around x 345.
    LoadScene({{"objects",
                {CanvasObject(
                    {ImageObject("Star", {-150, 0}, {300, 300}, {1, 1, 1, 1}, {{"sprite", "star"}}),
                     ImageObject("Coin", {150, 0}, {300, 300}, {1, 1, 1, 1},
                                 {{"sprite", "icon-coin"}})})}}});
    engine::Pixels pixels = Render();
    // `at` throws if the icon has no layers, so a missing star fails the test here and is not read
    // past the end of an empty list.
    const engine::SpriteLayer& star = engine::IconLayers("star").at(0);
    EXPECT_TRUE(Near(PixelAt(pixels, {195, 480}), star.color));
    EXPECT_TRUE(Near(PixelAt(pixels, {195, 530}), star.color)) << "the top point";
    EXPECT_TRUE(Near(PixelAt(pixels, {235, 530}), Sky(pixels))) << "between two points";
    EXPECT_TRUE(Near(PixelAt(pixels, {125, 410}), Sky(pixels))) << "a corner of its rect";
    // A coin: a ring round a lighter face.
    const std::vector<engine::SpriteLayer>& coin = engine::IconLayers("icon-coin");
    // Layers are listed from back to front: layer 0 is the ring and layer 1 the face over it. The
    // coin's rect ends at y 555, so the probe at 545 is ten pixels inside its top edge, on the
    // ring.
    EXPECT_TRUE(Near(PixelAt(pixels, {345, 480}), coin.at(1).color));
    EXPECT_TRUE(Near(PixelAt(pixels, {345, 545}), coin.at(0).color));
    EXPECT_TRUE(Near(PixelAt(pixels, {280, 415}), Sky(pixels)));
    // An empty list means the name has no icon. Having "coin" in a name is not enough to get one.
    EXPECT_TRUE(engine::IconLayers("panel-coin").empty());
}

TEST_F(CanvasRender, ALabelsTextIsDrawnInItsRect) {
    LoadScene({{"objects", {CanvasObject({Label("TextLabel", "LEVEL 12", 80)})}}});
    engine::Pixels pixels = Render();
    Color sky = Sky(pixels);
    // The rect is 300 x 100 pixels around the middle.
    EXPECT_GT(CountNear(pixels, kMiddle - Vector2(150, 50), kMiddle + Vector2(150, 50),
                        {1, 1, 1, 1}, 0.1f),
              300);
    // The rect covers y 430 to 530. Both empty bands start 30 pixels beyond it, which leaves room
    // for small overshoots but not for a misplaced line.
    EXPECT_EQ(CountDiffering(pixels, {0, 0}, {540, 400}, sky), 0);
    EXPECT_EQ(CountDiffering(pixels, {0, 560}, {540, 960}, sky), 0);

    // The text is changed on the live component and drawn without a Step in between, so the
    // renderer has to take it from the component at each frame.
    Get<engine::TextLabel>("/Canvas/Label").text = "";
    EXPECT_EQ(CountDiffering(Render(), {0, 0}, {540, 960}, sky), 0);
}

TEST_F(CanvasRender, LongTextWrapsWithinItsRect) {
    LoadScene(
        {{"objects",
          {CanvasObject({Label("TextLabel", "ONE TWO THREE FOUR FIVE SIX", 60, {300, 600})})}}});
    engine::Pixels pixels = Render();
    // The rect is 150 pixels wide: the words stack into 30-pixel lines, the block centred on
    // the middle, instead of running off to the sides.
    EXPECT_EQ(CountDiffering(pixels, {0, 0}, {190, 960}, Sky(pixels)), 0);
    EXPECT_EQ(CountDiffering(pixels, {350, 0}, {540, 960}, Sky(pixels)), 0);
    // y counts from the bottom, so the first line is the higher band. The bands fit four lines of
    // 30 pixels: a block 120 tall, from 420 to 540 about the middle at 480.
    EXPECT_GT(CountDiffering(pixels, {190, 510}, {350, 540}, Sky(pixels)), 50) << "the first line";
    EXPECT_GT(CountDiffering(pixels, {190, 420}, {350, 450}, Sky(pixels)), 50) << "the last line";
}

TEST_F(CanvasRender, RichTextShowsInlineSpritesAsIcons) {
    LoadScene({{"objects",
                {CanvasObject({Label("RichTextLabel", "<sprite=3> <size=120>7</size>", 100)})}}});
    engine::Pixels pixels = Render();
    Color icon = engine::LookOfInlineSprite(3).color;
    // The icon and the digit are counted apart, by colour, within the label's 300 x 100 pixel
    // rect. The number given to LookOfInlineSprite must match the one in the `<sprite=3>` tag.
    EXPECT_GT(CountNear(pixels, kMiddle - Vector2(150, 50), kMiddle + Vector2(150, 50), icon), 200);
    EXPECT_GT(CountNear(pixels, kMiddle - Vector2(150, 50), kMiddle + Vector2(150, 50),
                        {1, 1, 1, 1}, 0.1f),
              100);
}

struct ScreenSize {
    int width, height;
};

class ScreenSizes : public CanvasRender, public ::testing::WithParamInterface<ScreenSize> {};

TEST_P(ScreenSizes, TheCanvasScalesWithTheScreen) {
    LoadScene({{"objects", {CanvasObject({ImageObject("Box", {300, 600}, {100, 100}, kRed)})}}});
    // Has to come before Render, which draws at the engine's current screen size.
    engine().screen = {GetParam().width, GetParam().height};
    // The tighter side decides. At 400 x 960 that is the width, 400 / 1080 = 0.37, which puts the
    // box near (311, 702); at 720 x 960 it is the height, 0.5, which gives (510, 780).
    float scale = std::min(GetParam().width / 1080.0f, GetParam().height / 1920.0f);
    Vector2 middle(GetParam().width / 2.0f, GetParam().height / 2.0f);
    Vector2 center = middle + Vector2(300, 600) * scale;
    engine::Pixels pixels = Render();
    EXPECT_TRUE(Near(PixelAt(pixels, center), kRed));
    // The box reaches 50 units from its centre, so 45 is just inside and 60 just outside. The
    // offsets are scaled as well, which keeps the probes on the right side of the edge at each
    // screen size.
    EXPECT_TRUE(Near(PixelAt(pixels, center + Vector2(45, 45) * scale), kRed));
    EXPECT_TRUE(Near(PixelAt(pixels, center + Vector2(60, 0) * scale), Sky(pixels)));
}

INSTANTIATE_TEST_SUITE_P(Table, ScreenSizes,
                         ::testing::Values(ScreenSize{540, 960}, ScreenSize{1080, 1920},
                                           ScreenSize{720, 960}, ScreenSize{400, 960}),
                         testing_support::SizeCaseName());

TEST_F(CanvasRender, ButtonsLightUpWhenHoveredAndDarkenWhenHeld) {
    json button = ImageObject("Go", {0, 0}, {400, 200}, {1, 1, 1, 1}, {{"sprite", "button-go"}});
    button["components"].push_back({{"type", "Button"}});
    json off = ImageObject("Off", {0, 500}, {400, 200}, {1, 1, 1, 1}, {{"sprite", "button-go"}});
    off["components"].push_back({{"type", "Button"}, {"interactable", false}});
    LoadScene({{"objects", {CanvasObject({button, off})}}});
    // Not called by name afterwards, but it is created before the first Step and has to live
    // through all of them.
    engine::PointerRouter router(engine());
    // Draws a new frame on each call and sums three channels, so the result runs from 0 to 3. It
    // shows the state left by the last Step, so queued input needs a Step before it is measured.
    auto brightness = [&](const Vector2& at) {
        Color c = PixelAt(Render(), at);
        return c.r + c.g + c.b;
    };
    Step();
    float normal = brightness(kMiddle);
    engine().input.QueueMouseMove(kMiddle);
    Step();
    float hovered = brightness(kMiddle);
    // This touch is never ended, so the button is still held when the last frame is drawn.
    engine().input.QueueTouch(0, engine::TouchPhase::Began, kMiddle);
    Step();
    float held = brightness(kMiddle);
    EXPECT_GT(hovered, normal + 0.1f);
    EXPECT_LT(held, normal - 0.1f);

    // A button that cannot be pressed is faded towards the sky.
    Color look = engine::LookOfSprite("button-go").color;
    engine::Pixels pixels = Render();
    // "Off" is 500 units up, which is 250 pixels, so its centre is at (270, 730), well clear of
    // the held button, whose rect ends at y 530. Half of the sprite's colour over the sky is
    // expected.
    EXPECT_TRUE(
        Near(PixelAt(pixels, kMiddle + Vector2(0, 250)), Blend(Sky(pixels), look, 0.5f), 0.03f));
}

}  // namespace
}  // namespace render_tests
