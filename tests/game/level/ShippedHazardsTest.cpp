// The shipped levels' moving hazards strike a runner once: one that lies dead in a hazard's
// path is not killed again each time the hazard comes round, so the lose screen stays calm.
#include <gtest/gtest.h>

#include "game/GameFixture.h"
#include "game/runner/RunnerMover.h"
#include "support/CaseName.h"

namespace {

constexpr int kLevels = 0, kTestLevel = 1;  // the runner's build list

struct HazardCase {
    const char* name;
    int buildIndex;
    int level;  // the saved level, which picks the content of the levels scene
    engine::Vector3 standAt;
};

class ShippedHazards : public testing_support::GameFixture,
                       public ::testing::WithParamInterface<HazardCase> {};

TEST_P(ShippedHazards, StrikeADeadRunnerOnlyOnce) {
    const HazardCase& c = GetParam();
    store().SetInt("Level", c.level);
    LoadRunner(c.buildIndex);
    Click("/Canvas/MainMenuView/PlayButton");
    // Standing in the hazard's path, as a runner it killed would lie there.
    Get<game::RunnerMover>("/Player").SetEnabled(false);
    Object("/Player").transform().SetPosition(c.standAt);
    StepSeconds(12);
    EXPECT_EQ(ConsoleCount("Game Over"), 1);
    EXPECT_EQ(PlayCount("/AudioManager/Failure"), 1);
    EXPECT_TRUE(IsShown("/Canvas/LoseView"));
    EXPECT_EQ(engine().errorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Runner, ShippedHazards,
    ::testing::Values(HazardCase{"TestLevelSwinger", kTestLevel, 1, {2.5f, 0, 75}},
                      HazardCase{"Level1Slider", kLevels, 1, {1.5f, 0, 118}},
                      HazardCase{"Level3Slider", kLevels, 3, {-1.5f, 0, 110}},
                      HazardCase{"Level3Spinner", kLevels, 3, {-2, 0, 76}}),
    testing_support::CaseName());

}  // namespace
