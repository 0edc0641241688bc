// The rescue's shipped scripts as a player sees them: the runner clear of the HUD's panels and the
// world's labels (the level's number, the bonus texts) on the screen and clear of the panels.
#include <gtest/gtest.h>

#include "app/ScreenLayout.h"

namespace app_tests {
namespace {

const std::string kRunner = "/Player/Model";
const std::vector<std::string> kClear;

TEST(RescueScreenLayout, TheEscapeAndBothWaysOfBeingCaught) {
    LayoutPlayer player;
    // The menu, the run to the exit (its picture fades in from about frame 944), the picture.
    EXPECT_EQ(player.Faults("rescue", 0, "rescue-win.json",
                            Joined({{{3, ""}}, EveryFrames(12, 940, 8, kRunner), {{1000, ""}}})),
              kClear);
    EXPECT_EQ(
        player.Faults("rescue", 0, "rescue-caught-observer.json", EveryFrames(12, 460, 8, kRunner)),
        kClear);
    EXPECT_EQ(
        player.Faults("rescue", 0, "rescue-caught-laser.json", EveryFrames(12, 700, 8, kRunner)),
        kClear);
}

}  // namespace
}  // namespace app_tests
