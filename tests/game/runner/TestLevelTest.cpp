// The shipped test level in-process: what the headless run cannot show between frames.
#include <gtest/gtest.h>

#include "game/GameFixture.h"

namespace {

// Plays the real level from the click on the play button, with no direct calls into the runner.
class TestLevel : public testing_support::GameFixture {
protected:
    void SetUp() override {
        LoadRunner(kTestLevel);
        Click("/Canvas/MainMenuView/PlayButton");
    }

    // Filtering by tag keeps the panel's own text label out of the count.
    int IconsUnder(const std::string& panel, const std::string& tag) {
        int count = 0;
        for (engine::Transform* child : Object(panel).transform().children())
            if (child->gameObject().CompareTag(tag)) ++count;
        return count;
    }
};

TEST_F(TestLevel, EachPickupSendsSevenIconsToItsCounterThatGoAfterTheirFlight) {
    struct Burst {
        const char* panel;
        const char* icon;
        // Frame numbers, with -1 meaning not seen yet; each is set once and then kept.
        long long shown = -1, gone = -1;
        int most = 0;
    };
    std::vector<Burst> bursts = {{"/Canvas/HUD/CoinPanel", "BanknoteUI"},
                                 {"/Canvas/HUD/PlankPanel", "PlankUI"},
                                 {"/Canvas/HUD/JewelPanel", "JewelUI"}};
    // The three pickups come within a second of each other; watch all three panels.
    for (int frame = 0; frame < 400; ++frame) {
        Step();
        for (Burst& b : bursts) {
            int icons = IconsUnder(b.panel, b.icon);
            // Sampled after each frame, so `most` is the largest number of icons present at once.
            b.most = std::max(b.most, icons);
            if (icons > 0 && b.shown < 0) b.shown = engine().time.frameCount;
            if (icons == 0 && b.shown >= 0 && b.gone < 0) b.gone = engine().time.frameCount;
        }
    }
    for (const Burst& b : bursts) {
        EXPECT_EQ(b.most, 7) << b.icon;
        // Has to stop the test here, since a `gone` of -1 would make the flight time below
        // meaningless.
        ASSERT_GE(b.gone, 0) << b.icon << " never left";
        // 1.5 seconds is about 90 frames at 60 a second, give or take two.
        EXPECT_NEAR(static_cast<double>(b.gone - b.shown) * kFrameTime, 1.5, 2 * kFrameTime)
            << b.icon;
    }
    EXPECT_EQ(Text("/Canvas/HUD/CoinPanel/CoinText"), "5");
    EXPECT_EQ(Text("/Canvas/HUD/PlankPanel/PlankText"), "4");
    EXPECT_EQ(Text("/Canvas/HUD/JewelPanel/JewelText"), "1");
    EXPECT_EQ(engine().errorCount(), 0);
}

}  // namespace
