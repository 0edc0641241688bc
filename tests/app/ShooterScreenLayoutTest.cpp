// The shooter's shipped scripts as a player sees them: the gunner clear of LOB, FIRE and every
// other panel, shots and all, and the level's label clear of the mission banner.
#include <gtest/gtest.h>

#include "app/ScreenLayout.h"

namespace app_tests {
namespace {

const std::string kGunner = "/Shooter/Player";
const std::vector<std::string> kClear;

TEST(ShooterScreenLayout, TheWinAndTheLoss) {
    LayoutPlayer player;
    // The menu, the shots, the win screen (from frame 372), the second level's menu.
    EXPECT_EQ(player.Faults(
                  "shooter", 0, "shooter-win.json",
                  Joined({{{3, ""}}, EveryFrames(12, 368, 4, kGunner), {{420, ""}, {700, ""}}})),
              kClear);
    EXPECT_EQ(player.Faults("shooter", 0, "shooter-lose-hostage.json",
                            Joined({EveryFrames(12, 140, 4, kGunner), {{150, ""}, {280, ""}}})),
              kClear);
}

}  // namespace
}  // namespace app_tests
