// Where UI elements land on the screen: anchors, pivot, position and size in canvas units,
// the canvas scaled to the screen, local scales and group alphas down the tree.
#include <gtest/gtest.h>

#include "engine/ui/CanvasLayout.h"
#include "render/RenderFixture.h"
#include "support/CaseName.h"

namespace render_tests {
namespace {

using CanvasLayoutTest = testing_support::SceneFixture;

// One row of the placement table. `rect` holds just the fields a case changes, and `min` and `max`
// are the corners worked out by hand, with y growing upwards from the bottom of the screen.
struct PlacementCase {
    const char* name;
    json rect;         // the RectTransform's fields
    Vector2 min, max;  // expected, in pixels on a 540 x 960 screen (canvas scale 0.5)
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of PlacementCase. Without it a failure message would show the struct's raw
// bytes.
void PrintTo(const PlacementCase& c, std::ostream* out) {
    *out << c.name;
}

class Placement : public CanvasLayoutTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(Placement, FollowsAnchorsPivotPositionAndSize) {
    json rect = {{"type", "RectTransform"}};
    // The case's fields are merged over the bare type, so a field the row leaves out is left to
    // the engine's defaults. "Centred" names neither anchors nor pivot and expects to sit round
    // the screen's middle: 200 x 100 units become 100 x 50 pixels about (270, 480).
    rect.update(GetParam().rect);
    LoadScene({{"objects", {CanvasObject({{{"name", "Box"}, {"components", {rect}}}})}}});
    const engine::UIElement box = Placed(engine(), "/Canvas/Box");
    EXPECT_EQ(box.min, GetParam().min);
    EXPECT_EQ(box.max, GetParam().max);
    EXPECT_EQ(box.scale, Vector2(0.5f, 0.5f));
}

// In "TopRightCorner" the pivot lies 10 units inside the 1080 x 1920 canvas, at (1070, 1910),
// which is pixel (535, 955); 200 units of size then reach back 100 pixels to (435, 855). For a
// stretched rect `sizeDelta` is added to the anchored span: 1080 - 100 = 980 units, or 490 pixels,
// from 25 to 515.
INSTANTIATE_TEST_SUITE_P(
    Table, Placement,
    ::testing::Values(
        PlacementCase{"Centred", {{"sizeDelta", {200, 100}}}, {220, 455}, {320, 505}},
        PlacementCase{"Moved",
                      {{"anchoredPosition", {100, -200}}, {"sizeDelta", {200, 100}}},
                      {270, 355},
                      {370, 405}},
        PlacementCase{"BottomLeftCorner",
                      {{"anchorMin", {0, 0}},
                       {"anchorMax", {0, 0}},
                       {"pivot", {0, 0}},
                       {"anchoredPosition", {10, 20}},
                       {"sizeDelta", {100, 50}}},
                      {5, 10},
                      {55, 35}},
        PlacementCase{"TopRightCorner",
                      {{"anchorMin", {1, 1}},
                       {"anchorMax", {1, 1}},
                       {"pivot", {1, 1}},
                       {"anchoredPosition", {-10, -10}},
                       {"sizeDelta", {200, 200}}},
                      {435, 855},
                      {535, 955}},
        PlacementCase{"StretchedWithMargins",
                      {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {-100, -100}}},
                      {25, 25},
                      {515, 935}},
        PlacementCase{"PivotAtTopLeft",
                      {{"pivot", {0, 1}}, {"sizeDelta", {100, 100}}},
                      {270, 430},
                      {320, 480}}),
    testing_support::CaseName());

// The expected `scale` is the smaller of width / 1080 and height / 1920: 1920 x 960 gives
// min(1.78, 0.5) = 0.5.
struct ScreenCase {
    int width, height;
    float scale;  // pixels per canvas unit
};

class CanvasScaling : public CanvasLayoutTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CanvasScaling, TheReferenceResolutionFitsTheScreen) {
    const ScreenCase& c = GetParam();
    LoadScene({{"objects",
                {CanvasObject({{{"name", "Box"}, {"components", {Rect({300, 600}, {100, 100})}}},
                               {{"name", "Full"},
                                {"components",
                                 {{{"type", "RectTransform"},
                                   {"anchorMin", {0, 0}},
                                   {"anchorMax", {1, 1}},
                                   {"sizeDelta", {0, 0}}}}}}})}}});
    // Set after loading but before Placed, which lays the canvas out for the screen as it is at
    // the call.
    engine().screen = {c.width, c.height};
    Vector2 middle(c.width / 2.0f, c.height / 2.0f);
    const engine::UIElement box = Placed(engine(), "/Canvas/Box");
    // Offsets are taken from the screen's middle and then scaled. At 1920 x 960 the box is centred
    // on (960 + 150, 480 + 300) = (1110, 780).
    EXPECT_EQ(box.center(), middle + Vector2(300, 600) * c.scale);
    EXPECT_EQ(box.size(), Vector2(100, 100) * c.scale);
    // A stretched element reaches the screen's edges whatever its shape.
    const engine::UIElement full = Placed(engine(), "/Canvas/Full");
    // The canvas itself grows past the reference size on the longer side: 540 x 1920 at scale 0.5
    // is 1080 x 3840 units, so the stretched rect still covers all 1920 pixels of height.
    EXPECT_EQ(full.min, Vector2(0, 0));
    EXPECT_EQ(full.max, Vector2(static_cast<float>(c.width), static_cast<float>(c.height)));
}

INSTANTIATE_TEST_SUITE_P(Table, CanvasScaling,
                         ::testing::Values(ScreenCase{540, 960, 0.5f}, ScreenCase{1080, 1920, 1},
                                           ScreenCase{540, 1920, 0.5f},
                                           ScreenCase{1920, 960, 0.5f}),
                         testing_support::SizeCaseName());

TEST_F(CanvasLayoutTest, LocalScaleScalesAnElementAndItsChildrenAboutItsPivot) {
    LoadScene(
        {{"objects",
          {CanvasObject(
              {{{"name", "Panel"},
                {"transform", {{"scale", {2, 2, 1}}}},
                {"components", {Rect({200, 0}, {100, 100})}},
                {"children", {{{"name", "Dot"}, {"components", {Rect({20, 0}, {10, 10})}}}}}}})}}});
    const engine::UIElement panel = Placed(engine(), "/Canvas/Panel");
    // The panel's own scale leaves its position alone: 200 units at 0.5 put it 100 pixels right of
    // 270. Its size does take the scale, 100 x 0.5 x 2 = 100 pixels, and with a central pivot the
    // centre stays put.
    EXPECT_EQ(panel.center(), Vector2(370, 480));
    EXPECT_EQ(panel.size(), Vector2(100, 100));
    const engine::UIElement dot = Placed(engine(), "/Canvas/Panel/Dot");
    // For a child the parent's scale counts in the offset too: 20 x 0.5 x 2 = 20 pixels from the
    // panel's centre at 370. The dot's `scale` is therefore the product, 1.
    EXPECT_EQ(dot.center(), Vector2(390, 480));
    EXPECT_EQ(dot.size(), Vector2(10, 10));
    EXPECT_EQ(dot.scale, Vector2(1, 1));
}

TEST_F(CanvasLayoutTest, ActiveElementsComeInHierarchyOrderWithTheirGroupAlphas) {
    LoadScene(
        {{"objects",
          {CanvasObject(
               {{{"name", "Group"},
                 {"components", {{{"type", "CanvasGroup"}, {"alpha", 0.5}}}},
                 {"children",
                  {{{"name", "Inner"},
                    {"components", {{{"type", "CanvasGroup"}, {"alpha", 0.5}}}},
                    {"children", {{{"name", "Leaf"}}}}},
                   {{"name", "Hidden"}, {"active", false}, {"children", {{{"name", "Below"}}}}}}}},
                {{"name", "Last"}}}),
           {{"name", "NotACanvas"}, {"children", {{{"name", "Orphan"}}}}}}}});
    std::vector<std::string> paths;
    std::vector<float> alphas;
    // Both lists are filled in the same pass, so equal indices describe the same element.
    for (const engine::UIElement& element : engine::LayoutCanvases(scene(), engine().screen)) {
        paths.push_back(element.object->Path());
        alphas.push_back(element.alpha);
    }
    // A parent comes before its children and a whole subtree before the next sibling. "Hidden"
    // takes "Below" out with it, and a root without a canvas contributes nothing. "Leaf" and
    // "Last" have no components and are still listed.
    EXPECT_EQ(paths, (std::vector<std::string>{"/Canvas", "/Canvas/Group", "/Canvas/Group/Inner",
                                               "/Canvas/Group/Inner/Leaf", "/Canvas/Last"}));
    // Alphas multiply down the tree, 0.5 x 0.5 = 0.25, and "Leaf" inherits that without a group of
    // its own. "Last" is outside the group and is back at 1. These values are exact in binary, so
    // comparing floats with == holds.
    EXPECT_EQ(alphas, (std::vector<float>{1, 0.5f, 0.25f, 0.25f, 1}));
}

}  // namespace
}  // namespace render_tests
