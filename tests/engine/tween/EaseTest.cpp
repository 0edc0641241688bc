/*
 * Checks the easing curves that turn a tween's progress, from 0 to 1, into an eased value through
 * ApplyEase. A table pins each listed curve at its start, middle and end, and further tests look
 * at the shape between those points. Spring gets the closest look, against its formula and by
 * sampling its peak and its settling.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/tween/Ease.h"
#include "support/CaseName.h"

namespace engine {
namespace {

struct EaseCase {
    Ease ease;
    const char* name;
    float atHalf;
};

class EaseValues : public ::testing::TestWithParam<EaseCase> {};

// The midpoint tolerance is wider than the one at the ends, which leaves room for Spring's
// expected value, written to five decimals.
TEST_P(EaseValues, StartsAtZeroEndsAtOneAndPassesTheMidpointValue) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(ApplyEase(c.ease, 0), 0, 1e-6f) << c.name;
    EXPECT_NEAR(ApplyEase(c.ease, 1), 1, 1e-6f) << c.name;
    EXPECT_NEAR(ApplyEase(c.ease, 0.5f), c.atHalf, 1e-4f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(AllEases, EaseValues,
                         ::testing::Values(EaseCase{Ease::Linear, "Linear", 0.5f},
                                           EaseCase{Ease::OutSine, "OutSine", std::sqrt(0.5f)},
                                           EaseCase{Ease::InOutSine, "InOutSine", 0.5f},
                                           EaseCase{Ease::OutQuad, "OutQuad", 0.75f},
                                           EaseCase{Ease::Spring, "Spring", 1.05102f},
                                           EaseCase{Ease::InSine, "InSine", 1 - std::sqrt(0.5f)},
                                           EaseCase{Ease::InQuad, "InQuad", 0.25f},
                                           EaseCase{Ease::InOutQuad, "InOutQuad", 0.5f},
                                           EaseCase{Ease::InCirc, "InCirc", 1 - std::sqrt(0.75f)}),
                         testing_support::CaseName());

// At a quarter of the way OutQuad is already at 0.4375 and InQuad only at 0.0625. InOutSine lags
// in the first half and leads in the second.
TEST(Ease, OutEasesLeadAndInEasesLag) {
    EXPECT_GT(ApplyEase(Ease::OutSine, 0.25f), 0.25f);
    EXPECT_GT(ApplyEase(Ease::OutQuad, 0.25f), 0.25f);
    EXPECT_LT(ApplyEase(Ease::InQuad, 0.25f), 0.25f);
    EXPECT_LT(ApplyEase(Ease::InCirc, 0.25f), 0.25f);
    EXPECT_LT(ApplyEase(Ease::InOutSine, 0.25f), 0.25f);
    EXPECT_GT(ApplyEase(Ease::InOutSine, 0.75f), 0.75f);
}

TEST(Ease, SpringFollowsTheDampedSpringFormula) {
    for (float t : {0.1f, 0.3f, 0.58f, 0.8f, 0.93f}) {
        // At t = 1 the power term is zero and the last factor is 1, so the formula ends on exactly
        // t.
        double expected =
            (std::sin(t * std::numbers::pi * (0.2 + 2.5 * t * t * t)) * std::pow(1 - t, 2.2) + t) *
            (1 + 1.2 * (1 - t));
        EXPECT_NEAR(ApplyEase(Ease::Spring, t), expected, 1e-5) << t;
    }
}

TEST(Ease, SpringOvershootsThenSettles) {
    float peak = 0, peakAt = 0;
    for (int i = 0; i <= 1000; ++i) {
        // Dividing the integer keeps rounding errors from adding up over the thousand steps, which
        // are ten times finer than the tolerance on peakAt.
        float t = i / 1000.0f;
        float v = ApplyEase(Ease::Spring, t);
        if (v > peak) peak = v, peakAt = t;
    }
    EXPECT_NEAR(peak, 1.084f, 1e-3f);
    EXPECT_NEAR(peakAt, 0.58f, 0.01f);
    // It rises below 1 until just before halfway...
    for (float t = 0.01f; t < 0.44f; t += 0.01f) EXPECT_LT(ApplyEase(Ease::Spring, t), 1) << t;
    // ...and ends in a small wobble around 1.
    for (float t = 0.75f; t <= 1.0f; t += 0.01f)
        EXPECT_NEAR(ApplyEase(Ease::Spring, t), 1, 0.03f) << t;
}

}  // namespace
}  // namespace engine
