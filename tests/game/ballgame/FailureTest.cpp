// Striking rings: painting a segment, failing on a hurdle with the last heart, and restarting.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "game/ballgame/ColorChanger.h"
#include "game/ballgame/RingsFixture.h"

namespace rings_test {
namespace {

class FailureTest : public RingsFixture {
protected:
    // The level's first ring numbered 1, which has one hurdle, held with `segment` (by default
    // its hurdle) facing the muzzle.
    SceneObject& RingWithAHurdle() {
        LoadRings();
        Handler().circleNo = 1;
        Step();
        StepSeconds(1);
        return ActiveRing();
    }
    int Plays(const std::string& path) { return Get<engine::AudioSource>(path).playCount(); }
    int BallsInFlight() {
        int balls = 0;
        for (engine::Transform* root : scene().roots()) balls += root->gameObject().name == "Ball";
        return balls;
    }
};

TEST_F(FailureTest, ABallPaintsTheUnpaintedSegmentItStrikesGreenAndGoes) {
    SceneObject& ring = RingWithAHurdle();
    int target = Hurdles(ring)[0] == 1 ? 10 : 11;
    FaceMuzzle(ring, target);
    Click(kShoot);
    WaitForStrike();
    engine::MeshRenderer& painted = Renderer(Segment(ring, target));
    EXPECT_TRUE(painted.enabled());
    EXPECT_EQ(painted.color,
              game::BallManager::oneColor);  // the spout's green, not the ring's colour
    EXPECT_TRUE(ConsoleHas("Change Color: Segment" + std::to_string(target)));
    EXPECT_EQ(Plays("/AudioManager/ColorChanger"), 1);
    EXPECT_EQ(BallsInFlight(), 0);

    // A painted segment takes the next ball at once and stays as it is.
    Click(kShoot);
    WaitForStrike();
    EXPECT_EQ(Plays("/AudioManager/ColorChanger"), 2);
    EXPECT_EQ(BallsInFlight(), 0);
    EXPECT_EQ(std::count(ConsoleLines().begin(), ConsoleLines().end(),
                         "Change Color: Segment" + std::to_string(target)),
              1);
    EXPECT_FALSE(Handler().gameFail);
}

TEST_F(FailureTest, AHurdleOnTheLastHeartFailsTheLevelAndRestartKeepsTheLevel) {
    SceneObject& ring = RingWithAHurdle();
    FaceMuzzle(ring, Hurdles(ring)[0]);
    Click(kShoot);
    while (!Handler().gameFail) Step();
    EXPECT_EQ(Plays("/BallHandler/FailSound"), 1);
    EXPECT_FALSE(Shown(kShoot));
    EXPECT_FALSE(ring.RequireComponent<game::CirclePattern>().enabled());
    EXPECT_EQ(store().GetInt("hearts"), 0);
    EXPECT_FALSE(Shown("/Canvas/Hearts/Heart0"));
    Step();
    EXPECT_EQ(BallsInFlight(), 0);
    Step(58);
    EXPECT_FALSE(Shown("/Canvas/FailPanel"));
    Step();  // 1 s after the failure
    EXPECT_TRUE(Shown("/Canvas/FailPanel"));

    Click(kRestart);
    EXPECT_FALSE(Shown("/Canvas/FailPanel"));
    EXPECT_TRUE(Shown(kShoot));
    EXPECT_FALSE(Handler().gameFail);
    EXPECT_EQ(store().GetInt("C_Level"), 1);
    EXPECT_EQ(store().GetInt("hearts"), 1);
    EXPECT_TRUE(Shown("/Canvas/Hearts/Heart0"));
    EXPECT_EQ(RingCount(), 1);
    // The rebuilt ring has the same number and its own hurdle, not the removed ring's.
    SceneObject& rebuilt = ActiveRing();
    EXPECT_NE(&rebuilt, &ring);
    EXPECT_EQ(rebuilt.name, "Circle1");
    EXPECT_EQ(Hurdles(rebuilt).size(), 1u);
    EXPECT_EQ(BallHandler::CircleCount, 1);
    EXPECT_EQ(Handler().ballsCount, 3);
}

TEST_F(FailureTest, HeartsFunDoesNothingUnlessExactlyOneHeartIsSaved) {
    for (int hearts : {2, 0}) {
        StartRings();
        StepSeconds(1);
        store().SetInt("hearts", hearts);
        Handler().ballsCount = 3;
        auto& changer = scene().Instantiate(Handler().ball).RequireComponent<game::ColorChanger>();
        changer.HeartsFun(nullptr);
        EXPECT_FALSE(Handler().gameFail) << hearts;
        EXPECT_EQ(store().GetInt("hearts"), hearts);
    }
}

TEST_F(FailureTest, ARingScheduledByALastBallIsStillBuiltWhenTheLevelFailsInBetween) {
    StartRings();
    StepSeconds(1);
    for (int shot = 0; shot < 3; ++shot) {
        Click(kShoot);
        Step(4);
    }
    StepSeconds(1.2f);
    SceneObject& last = ActiveRing();  // the level's last ring, with a hurdle
    FaceMuzzle(last, Hurdles(last)[0] == 1 ? 10 : 11);
    Click(kShoot);
    Step(4);
    Click(kShoot);
    Step(4);
    Click(kShoot);
    Handler().FailGame();
    StepSeconds(0.41f);
    EXPECT_EQ(Plays("/BallHandler/CompleteSound"), 0);
    ASSERT_NE(Ring(2), nullptr);
    EXPECT_EQ(BallHandler::CircleCount, 3);
    // The last ball's button hiding still ends after its second, beside the failure panel.
    StepSeconds(0.6f);
    EXPECT_TRUE(Shown(kShoot));
    EXPECT_TRUE(Shown("/Canvas/FailPanel"));
    StepSeconds(2);
    EXPECT_FALSE(Shown("/Canvas/LevelComplete"));
    EXPECT_EQ(store().GetInt("C_Level"), 1);
}

}  // namespace
}  // namespace rings_test
