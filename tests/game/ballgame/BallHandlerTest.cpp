// A level of the ring mode: its start, firing, finishing rings, completing, failing, restarting.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Graphic.h"
#include "game/ballgame/RingsFixture.h"
#include "support/CaseName.h"

namespace rings_test {
namespace {

using engine::Image;

class BallHandlerTest : public RingsFixture {
protected:
    int Plays(const std::string& path) { return Get<engine::AudioSource>(path).playCount(); }
    Color IconColor(int i) {
        return Get<Image>("/Canvas/BallIcons/Ball" + std::to_string(i)).color;
    }
    // Fires the rest of the active ring's balls, a few frames apart; the last one ends the ring.
    void FinishRing() {
        while (Handler().ballsCount > 1) {
            Click(kShoot);
            Step(4);
        }
        Click(kShoot);
    }
    std::string LevelTwoAfterPresses(const std::vector<int>& pressFrames);
    static std::string PatternOf(const SceneObject& ring) {
        return ring.RequireComponent<game::CirclePattern>().typeInfo()->name;
    }
};

TEST_F(BallHandlerTest, AFreshInstallStartsLevelOneWithItsFirstRingHudAndOneHeart) {
    StartRings();
    BallHandler& h = Handler();
    EXPECT_EQ(store().GetInt("firstTime12"), 1);
    EXPECT_EQ(store().GetInt("C_Level"), 1);
    EXPECT_EQ(BallHandler::CircleCount, 1);
    ASSERT_EQ(h.ChangingColors.size(), 8u);
    EXPECT_EQ(h.ChangingColors, game::ColorScript::colorArray);
    const Color first = h.ChangingColors[0];
    EXPECT_EQ(BallHandler::oneColor, first);
    EXPECT_EQ(LevelsHandlerScript::currentColor, first);
    EXPECT_EQ(h.spr->color, first);
    EXPECT_EQ(h.splashMat->color, first);
    EXPECT_EQ(Renderer(*h.dummyBall).color, first);

    SceneObject& ring = ActiveRing();
    EXPECT_EQ(ring.name, "Circle0");
    EXPECT_EQ(BallHandler::currentCircleNo, 0);
    EXPECT_EQ(ring.transform().childCount(), 25);
    EXPECT_TRUE(Hurdles(ring).empty());
    // Spawned at (0, 20, 23) and dropping into the firing line.
    Vector3 at = ring.transform().position();
    EXPECT_FLOAT_EQ(at.x, 0);
    EXPECT_FLOAT_EQ(at.z, 23);
    EXPECT_GT(at.y, 0);
    EXPECT_LT(at.y, 20);

    EXPECT_EQ(h.ballsCount, 3);
    EXPECT_EQ(Text("/Canvas/RingCounter/Total"), "2");
    EXPECT_EQ(Text("/Canvas/RingCounter/Count"), "1");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Shown("/Canvas/BallIcons/Ball" + std::to_string(i)), i < 3) << i;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(IconColor(i), first);

    EXPECT_EQ(store().GetInt("hearts"), 1);
    EXPECT_EQ(h.heartsNo, 1);
    EXPECT_TRUE(Shown("/Canvas/Hearts/Heart0"));
    EXPECT_FALSE(Shown("/Canvas/Hearts/Heart1"));
    EXPECT_FALSE(Shown("/Canvas/Hearts/Heart2"));
}

TEST_F(BallHandlerTest, FirstRingsComeFromTheRoundTemplatesAndLaterOnesFromTheRoundOnes) {
    // The shipped templates: "Round3" to "Round6" carry Circle3, Circle4, Cirlce5 and Circle2;
    // "round1" to "round5" carry Circle1 to Cirlce5.
    std::set<std::string> firsts, laters;
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        LoadRings();
        engine().random.Seed(seed);
        Step();
        firsts.insert(PatternOf(ActiveRing()));
        Handler().MakeANewCircle();
        laters.insert(PatternOf(ActiveRing()));
    }
    EXPECT_EQ(firsts, (std::set<std::string>{"Circle2", "Circle3", "Circle4", "Cirlce5"}));
    EXPECT_EQ(laters,
              (std::set<std::string>{"Circle1", "Circle2", "Circle3", "Circle4", "Cirlce5"}));
}

TEST_F(BallHandlerTest, EachShotFiresABallOfTheRingsColourAndHidesAnIcon) {
    StartRings();
    StepSeconds(1);
    Click(kShoot);
    EXPECT_EQ(Handler().ballsCount, 2);
    EXPECT_FALSE(Shown("/Canvas/BallIcons/Ball2"));
    EXPECT_TRUE(Shown("/Canvas/BallIcons/Ball1"));
    EXPECT_TRUE(Shown(kShoot));
    Step();
    SceneObject* fired = scene().Find("Ball");
    ASSERT_NE(fired, nullptr);
    SceneObject& ball = *fired;
    EXPECT_EQ(Renderer(ball).color, BallHandler::oneColor);
    Vector3 velocity = ball.RequireComponent<engine::Rigidbody>().velocity;
    EXPECT_NEAR(velocity.z, 100, 1e-3);  // speed 100 on a ball of mass 1, towards the ring
    EXPECT_NEAR(velocity.x, 0, 1e-4);
    EXPECT_NEAR(ball.transform().position().x, 0, 1e-4);
    EXPECT_LT(ball.transform().position().z, 0);  // from (0, 0, -8)
}

TEST_F(BallHandlerTest, TheLastBallHidesTheButtonForASecondAndBuildsTheNextRingAfterFourTenths) {
    StartRings();
    StepSeconds(1);
    FinishRing();
    EXPECT_EQ(Handler().ballsCount, 0);
    EXPECT_FALSE(Shown(kShoot));
    Step(23);
    EXPECT_EQ(Ring(1), nullptr);
    Step();
    ASSERT_NE(Ring(1), nullptr);
    EXPECT_EQ(BallHandler::currentCircleNo, 1);
    Step(35);
    EXPECT_FALSE(Shown(kShoot));
    Step();
    EXPECT_TRUE(Shown(kShoot));
}

TEST_F(BallHandlerTest, AFinishedRingCollapsesAndEveryRingSinksAlongItsOwnYWithTheSpringEase) {
    StartRings();
    StepSeconds(1);
    SceneObject& finished = ActiveRing();
    finished.transform().SetLocalEulerAngles(
        {30, 0, 0});  // tilted, so its own y is not the world's
    Vector3 start = finished.transform().position();
    Vector3 down = -finished.transform().up();
    const Color finishedColor = BallHandler::oneColor;

    Handler().MakeANewCircle();
    for (int i = 0; i < 24; ++i) EXPECT_FALSE(Segment(finished, i).activeSelf()) << i;
    EXPECT_EQ(Renderer(Segment(finished, 24)).color, finishedColor);
    StepSeconds(0.25f);
    float halfway = engine::ApplyEase(engine::Ease::Spring, 0.5f);
    EXPECT_NEAR(glm::distance(finished.transform().position(), start + down * 2.98f * halfway), 0,
                1e-3);
    StepSeconds(0.25f);
    EXPECT_NEAR(glm::distance(finished.transform().position(), start + down * 2.98f), 0, 1e-4);

    // The new ring came after the sinking began: it drops in from above instead.
    SceneObject& next = ActiveRing();
    EXPECT_EQ(next.name, "Circle1");
    EXPECT_NEAR(next.transform().position().z, 23, 1e-4);
    EXPECT_EQ(BallHandler::CircleCount, 2);
    EXPECT_EQ(Text("/Canvas/RingCounter/Count"), "2");
    const Color second = Handler().ChangingColors[1];
    EXPECT_EQ(BallHandler::oneColor, second);
    EXPECT_EQ(LevelsHandlerScript::currentColor, second);
    EXPECT_EQ(Handler().spr->color, second);
    EXPECT_EQ(Handler().ballsCount, 3);
    EXPECT_EQ(IconColor(0), second);
    EXPECT_EQ(Hurdles(next).size(), 1u);
}

TEST_F(BallHandlerTest, RingsFromNumberSevenOnTakeTheLastColourOfTheSet) {
    for (auto [start, index] : {std::pair{5, 6}, std::pair{6, 7}, std::pair{9, 7}}) {
        LoadRings();
        Handler().circleNo = start;
        Step();
        Handler().MakeANewCircle();
        EXPECT_EQ(ActiveRing().name, "Circle" + std::to_string(start + 1));
        EXPECT_EQ(BallHandler::oneColor, Handler().ChangingColors[static_cast<size_t>(index)])
            << start;
    }
}

TEST_F(BallHandlerTest, ACompletedLevelFollowsItsTimelineFromTheLastShot) {
    store().SetInt("hearts", 2);  // hurdles cannot fail the level
    StartRings();
    StepSeconds(1);
    FinishRing();
    StepSeconds(1.2f);
    FinishRing();  // the level's last ball
    EXPECT_FALSE(Shown(kShoot));

    Step(23);
    EXPECT_EQ(Plays("/BallHandler/CompleteSound"), 0);
    Step();  // 0.4 s
    EXPECT_EQ(Plays("/BallHandler/CompleteSound"), 1);
    EXPECT_TRUE(Handler().gameFail);
    EXPECT_TRUE(Shown("/CompleteEffect"));
    EXPECT_EQ(Object("/CompleteEffect").transform().position(), Ring(0)->transform().position());
    SceneObject& last = ActiveRing();
    EXPECT_EQ(last.name, "Circle1");
    for (int i = 0; i < 24; ++i) EXPECT_FALSE(Renderer(Segment(last, i)).enabled()) << i;
    EXPECT_EQ(Renderer(Segment(last, 24)).color, BallHandler::oneColor);
    EXPECT_FALSE(last.RequireComponent<game::CirclePattern>().enabled());
    EXPECT_FALSE(Shown(kShoot));

    Step(35);
    EXPECT_FALSE(Shown(kShoot));
    Step();  // 1.0 s: the last ball's button hiding ends
    EXPECT_TRUE(Shown(kShoot));

    Step(83);
    EXPECT_FALSE(Shown("/Canvas/LevelComplete"));
    Step();  // 2.4 s
    EXPECT_TRUE(Shown("/Canvas/LevelComplete"));
    EXPECT_EQ(Text("/Canvas/LevelComplete/Level"), "1");

    Step(59);
    EXPECT_EQ(RingCount(), 2);
    Step();  // 3.4 s
    EXPECT_EQ(RingCount(), 0);

    Step(59);
    EXPECT_EQ(store().GetInt("C_Level"), 1);
    EXPECT_FALSE(Shown("/Canvas/StartPanel"));
    Step();  // 4.4 s
    EXPECT_EQ(store().GetInt("C_Level"), 2);
    EXPECT_FALSE(Handler().gameFail);
    EXPECT_FALSE(Shown("/CompleteEffect"));
    EXPECT_FALSE(Shown("/Canvas/LevelComplete"));
    EXPECT_TRUE(Shown("/Canvas/StartPanel"));
    EXPECT_EQ(Text("/Canvas/StartPanel/Level"), "2");
    EXPECT_EQ(Text("/Canvas/StartPanel/Rings"), "2");
    // The ring numbers go on: level 2 starts on the last number used.
    EXPECT_EQ(ActiveRing().name, "Circle1");
    EXPECT_EQ(BallHandler::CircleCount, 1);
    EXPECT_EQ(Text("/Canvas/RingCounter/Count"), "1");

    StepSeconds(5);
    EXPECT_EQ(store().GetInt("C_Level"), 2);    // raised once
    EXPECT_FALSE(Shown("/Canvas/StartPanel"));  // the intro hides itself
}

// Plays level 1 to the start of level 2 (4.4 s after its last ball), pressing SHOOT as well
// at these frames after the last ball, and says what level 2 begins with.
std::string BallHandlerTest::LevelTwoAfterPresses(const std::vector<int>& pressFrames) {
    kAtProgramStart.Restore();
    store().SetInt("C_Level", 1);
    store().SetInt("hearts", 2);  // hurdles cannot fail the level
    LoadRings();
    engine().random.Seed(7);
    Step();
    StepSeconds(1);
    FinishRing();
    StepSeconds(1.2f);
    FinishRing();  // the level's last ball
    int frame = 0;
    for (int press : pressFrames) {
        Step(press - frame - 1);
        EXPECT_TRUE(Shown(kShoot)) << press;
        Click(kShoot);
        frame = press;
    }
    Step(270 - frame);
    EXPECT_EQ(store().GetInt("C_Level"), 2);
    const BallHandler& h = Handler();
    auto colour =
        std::find(h.ChangingColors.begin(), h.ChangingColors.end(), BallHandler::oneColor);
    return fmt::format(
        "{} is ring {} of {} with hurdles {}; {} rings; HUD {} / {}; {} balls; colour {}",
        ActiveRing().name, BallHandler::CircleCount, LevelsHandlerScript::totalCircles,
        fmt::join(Hurdles(ActiveRing()), ","), RingCount(), Text("/Canvas/RingCounter/Count"),
        Text("/Canvas/RingCounter/Total"), h.ballsCount, colour - h.ChangingColors.begin());
}

TEST_F(BallHandlerTest, ShotsWhileALevelCompletesLeaveTheNextLevelAsItIsWithoutThem) {
    const std::string without = LevelTwoAfterPresses({});
    // The button is back from 1 s after the last ball until the next level: presses before
    // and after the rings are removed (at 3.4 s).
    const std::string with = LevelTwoAfterPresses({80, 100, 120, 220, 240});
    EXPECT_EQ(with, without);
    EXPECT_EQ(ActiveRing().name, "Circle1");
    EXPECT_EQ(Hurdles(ActiveRing()).size(), 1u);
    EXPECT_EQ(RingCount(), 1);
    EXPECT_FALSE(ConsoleHas("Level 1: ring 3 of 2"));
    EXPECT_EQ(ConsoleCount("Shot ignored: the level is over"), 5);
    EXPECT_EQ(engine().errorCount(), 0);
}

// A level that is over while its shoot button shows again.
enum class Over { Completing, CompletingRingsGone, Failed };
struct OverCase {
    const char* name;
    Over over;
};

class ShotWhenOver : public BallHandlerTest, public testing::WithParamInterface<OverCase> {
protected:
    // Plays on to the situation, just past the last ball's second of hidden button.
    void Reach(Over over) {
        store().SetInt("hearts", 2);  // hurdles cannot fail the level
        StartRings();
        StepSeconds(1);
        FinishRing();
        if (over == Over::Failed) {
            StepSeconds(0.2f);
            Handler().FailGame();  // the next ring is still built at 0.4 s
            StepSeconds(0.9f);
            return;
        }
        StepSeconds(1.2f);
        FinishRing();  // the level's last ball
        StepSeconds(over == Over::Completing ? 1.1f : 3.5f);
    }
    // Everything a shot could change.
    std::string State() {
        std::string icons;
        for (int i = 0; i < 5; ++i)
            icons += Shown("/Canvas/BallIcons/Ball" + std::to_string(i)) ? '1' : '0';
        return fmt::format("{} balls, icons {}; ring {} on {}; {} rings; HUD {}",
                           Handler().ballsCount, icons, BallHandler::CircleCount,
                           BallHandler::currentCircleNo, RingCount(),
                           Text("/Canvas/RingCounter/Count"));
    }
};

TEST_P(ShotWhenOver, FiresNoBallAndChangesNothing) {
    Reach(GetParam().over);
    ASSERT_TRUE(Handler().gameFail);
    ASSERT_TRUE(Shown(kShoot));
    ASSERT_TRUE(RootsNamed("Ball").empty());
    const std::string before = State();
    Click(kShoot);
    Step();
    EXPECT_TRUE(RootsNamed("Ball").empty());
    EXPECT_TRUE(ConsoleHas("Shot ignored: the level is over"));
    StepSeconds(0.5f);  // past the 0.4 s after which a last ball finishes its ring
    EXPECT_EQ(State(), before);
    EXPECT_TRUE(Shown(kShoot));
    EXPECT_EQ(engine().errorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, ShotWhenOver,
                         testing::Values(OverCase{"Completing", Over::Completing},
                                         OverCase{"CompletingRingsGone", Over::CompletingRingsGone},
                                         OverCase{"Failed", Over::Failed}),
                         testing_support::CaseName());

}  // namespace
}  // namespace rings_test
