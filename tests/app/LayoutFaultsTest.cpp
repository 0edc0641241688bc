// The layout check the shipped modes' frames go through: what it calls in the player's way.
#include <gtest/gtest.h>

#include "app/ScreenLayout.h"

namespace app_tests {
namespace {

// One row of the table: `what` is printed when the row fails, `layout` goes in, and `faults` is
// the exact list of messages expected back, in order. An empty list means the layout is clear.
struct LayoutCase {
    const char* what;
    ScreenLayout layout;
    std::vector<std::string> faults;
};

// Rectangles are given as name, lowest corner, highest corner, with y growing upwards, so the bar
// from y 880 to 960 runs along the top.
const ScreenRect kPlayer{"/Player", {200, 200}, {300, 400}};
const ScreenRect kBar{"/Canvas/HUD/Bar", {0, 880}, {540, 960}};
const ScreenRect kLabel{"/LevelLabel \"LEVEL 1\"", {150, 600}, {390, 680}};

TEST(LayoutFaults, NamePanelsOverThePlayerAndLabelsOffScreenOrUnderPanels) {
    // The rows lean on its default size: a label reaching y 990 has to be past the top, one
    // reaching 900 still within it.
    const engine::Screen screen;
    const std::vector<LayoutCase> cases = {
        {"all clear", {screen, kPlayer, {kBar}, {kLabel}}, {}},
        {"a panel over the player",
         {screen, kPlayer, {{"/Canvas/Fire", {250, 100}, {350, 210}}}, {}},
         {"/Canvas/Fire [250, 100]-[350, 210] covers the player /Player [200, 200]-[300, 400]"}},
        {"edges that only touch are clear",
         {screen, kPlayer, {{"/Canvas/Fire", {300, 100}, {400, 200}}}, {}},
         {}},
        {"no player to keep clear",
         {screen, std::nullopt, {{"/Canvas/Win", {0, 0}, {540, 960}}}, {}},
         {}},
        {"a label past the left edge",
         {screen, std::nullopt, {}, {{"/L \"LEVEL 1\"", {-30, 600}, {200, 680}}}},
         {"the world label /L \"LEVEL 1\" [-30, 600]-[200, 680] is cut by the screen's edge"}},
        {"a label past the top",
         {screen, std::nullopt, {}, {{"/L \"LEVEL 1\"", {100, 900}, {300, 990}}}},
         {"the world label /L \"LEVEL 1\" [100, 900]-[300, 990] is cut by the screen's edge"}},
        {"a label under the bar",
         {screen, std::nullopt, {kBar}, {{"/L \"LEVEL 1\"", {100, 850}, {300, 900}}}},
         {"the world label /L \"LEVEL 1\" [100, 850]-[300, 900] is under /Canvas/HUD/Bar [0, "
          "880]-[540, 960]"}},
    };
    // The whole list is compared, so a reworded, additional or missing message fails too, and the
    // rows after a failed one still run.
    for (const LayoutCase& c : cases) EXPECT_EQ(LayoutFaults(c.layout), c.faults) << c.what;
}

}  // namespace
}  // namespace app_tests
