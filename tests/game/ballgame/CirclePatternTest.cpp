// The five ring patterns: each drops its ring into the firing line, then turns or swings it;
// and the colour set chosen each time ColorScript is enabled.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/tween/Ease.h"
#include "game/ballgame/RingsFixture.h"

namespace rings_test {
namespace {

using engine::Ease;
using engine::Quaternion;

// Degrees between two rotations.
float AngleBetween(const Quaternion& a, const Quaternion& b) {
    // For unit quaternions the dot product is the cosine of half the angle between them: a quarter
    // turn gives 0.707, acos 45, doubled 90. The absolute value is needed because q and -q are the
    // same rotation, and the cap at 1 keeps rounding from making acos return NaN. Results lie
    // between 0 and 180, so whole turns vanish: 360 degrees reads as 0.
    float dot = std::min(1.0f, std::abs(glm::dot(a, b)));
    return glm::degrees(2 * std::acos(dot));
}

Quaternion AboutY(float degrees) {
    return engine::QuaternionFromEuler({0, degrees, 0});
}

class CirclePatternTest : public RingsFixture {
protected:
    // A bare ring with the pattern, high above the firing line and off its axis.
    SceneObject& LoadPattern(const std::string& pattern) {
        // The x of 2 and z of 23 are there to show that a drop leaves them alone; the height of 20
        // is the distance the drop tests calculate with.
        LoadScene({{"objects",
                    {{{"name", "Ring"},
                      {"transform", {{"position", {2, 20, 23}}}},
                      {"components", {{{"type", pattern}}}}}}}});
        return Object("/Ring");
    }
    static Quaternion Rotation(const SceneObject& ring) { return ring.transform().rotation(); }
};

// The length of the drop in seconds and the curve its height follows.
struct DropCase {
    const char* pattern;
    float seconds;
    Ease ease;
};

class Drops : public CirclePatternTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(Drops, TheRingFallsToHeightZeroKeepingXAndZ) {
    const DropCase& c = GetParam();
    SceneObject& ring = LoadPattern(c.pattern);
    // Rounded because 0.2f and 0.6f are not exact in binary and truncation could lose a frame. The
    // drops last 12 and 36 frames at 60 a second.
    int frames = static_cast<int>(std::lround(c.seconds * 60));
    Step(frames / 2);
    // The height left is 20 times what the ease has not yet covered. Halfway through, InOutQuad is
    // at 0.5, leaving 10, while InCirc has covered about 0.134, leaving some 17.3.
    EXPECT_NEAR(ring.transform().position().y, 20 * (1 - engine::ApplyEase(c.ease, 0.5f)), 1e-3);
    Step(frames - frames / 2);
    EXPECT_NEAR(ring.transform().position().y, 0, 1e-4);
    EXPECT_FLOAT_EQ(ring.transform().position().x, 2);
    EXPECT_FLOAT_EQ(ring.transform().position().z, 23);
    // Further frames show that the ring stays on the line once it has landed.
    Step(10);
    EXPECT_NEAR(ring.transform().position().y, 0, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Patterns, Drops,
                         ::testing::Values(DropCase{"Circle1", 0.2f, Ease::InCirc},
                                           DropCase{"Circle2", 0.6f, Ease::InOutQuad},
                                           DropCase{"Circle3", 0.6f, Ease::InOutQuad},
                                           DropCase{"Circle4", 0.6f, Ease::InOutQuad},
                                           DropCase{"Cirlce5", 0.6f, Ease::InOutQuad}),
                         [](const auto& info) { return std::string(info.param.pattern); });

TEST_F(CirclePatternTest, Circle1TurnsAtTheSpoutsRateFromItsFirstFrameAndOnlyLogsItsLanding) {
    SceneObject& ring = LoadPattern("Circle1");
    Step(6);  // still dropping
    // Six frames at 75 degrees a second make 7.5 degrees, halfway through the 12-frame drop, so
    // turning does not wait for the landing.
    EXPECT_LT(AngleBetween(Rotation(ring), AboutY(75 * 6 / 60.0f)), 0.01f);
    Step(24);
    EXPECT_LT(AngleBetween(Rotation(ring), AboutY(75 * 30 / 60.0f)), 0.01f);
    EXPECT_TRUE(ConsoleHas("Circle1 RotateCirlce"));
    // Changed in mid-turn to show that the rate is read as the ring turns, not kept from its
    // start: 30 frames at 40 add 20 degrees to the 37.5 already made.
    game::BallManager::rotationSpeed = 40;
    Step(30);
    EXPECT_LT(AngleBetween(Rotation(ring), AboutY(37.5f + 20)), 0.01f);
}

TEST_F(CirclePatternTest, Circle3TurnsTheOtherWayTwentyFasterThanTheLevelsRateAndNeverSwings) {
    for (auto [rate, perSecond] :
         {std::pair{130.0f, 150.0f}, std::pair{120.0f, 140.0f}, std::pair{140.0f, 160.0f}}) {
        // Set before the ring is loaded, so it applies from the first frame. A rate of 130 turns
        // the ring at 150, which is -300 degrees after the 120 frames.
        BallHandler::rotationSpeed = rate;
        SceneObject& ring = LoadPattern("Circle3");
        Step(120);
        EXPECT_LT(AngleBetween(Rotation(ring), AboutY(-perSecond * 2)), 0.05f) << rate;
        // The drop's tween ended at 0.6 s, so a tween still alive after two seconds would be a
        // swing.
        EXPECT_EQ(engine().tweens.Count(), 0u) << "no swing after the drop";
    }
}

// How far the outward stroke goes, and how many seconds the ring rests before a stroke in either
// direction.
struct SwingCase {
    const char* pattern;
    float degrees, pause;
};

class Swings : public CirclePatternTest, public ::testing::WithParamInterface<SwingCase> {
protected:
    // Steps until `seconds` after the drop ended (frame 36), the moment the swing began.
    void StepToSwingTime(double seconds) {
        // Frame 36 is the end of the 0.6 s drop. The target is an absolute frame and just the
        // difference is stepped, so rounding does not add up over several calls; calls must go
        // forward in time. For Circle2, half its first pause is 0.2 s, which is frame 48.
        long long target = 36 + std::llround(seconds * 60);
        Step(static_cast<int>(target - engine().time.frameCount));
    }
};

TEST_P(Swings, TurnAndTurnBackOverTheRotationTimeAfterEachPause) {
    const SwingCase& c = GetParam();
    BallHandler::rotationTime = 2;  // as from level 24
    SceneObject& ring = LoadPattern(c.pattern);
    const float T = 2;
    StepToSwingTime(c.pause * 0.5);
    EXPECT_LT(AngleBetween(Rotation(ring), AboutY(0)), 0.01f) << "waits before the first stroke";
    // A swing keeps the stroke time it was started with.
    BallHandler::rotationTime = 1;
    // Three quarters through the first stroke InOutQuad stands at 0.875, so Circle2 is at 252
    // degrees. Had the swing taken up the new time of 1, that stroke would be over by now.
    StepToSwingTime(c.pause + 0.75 * T);
    EXPECT_LT(
        AngleBetween(Rotation(ring), AboutY(c.degrees * engine::ApplyEase(Ease::InOutQuad, 0.75f))),
        0.05f);
    // Halfway through the second pause, the ring rests at the far end.
    StepToSwingTime(c.pause + T + c.pause * 0.5);
    EXPECT_LT(AngleBetween(Rotation(ring), AboutY(c.degrees)), 0.05f);
    // Two pauses and one full stroke have passed, and the return is three quarters done: 1 - 0.875
    // leaves an eighth of the angle, 36 degrees for Circle2.
    StepToSwingTime(2 * c.pause + 1.75 * T);
    EXPECT_LT(AngleBetween(Rotation(ring), AboutY(c.degrees * 0.125f)), 0.05f);
    // Three pauses and two strokes bring the ring to the same point of a new outward stroke, which
    // shows that the swing repeats.
    StepToSwingTime(3 * c.pause + 2.75 * T);  // and on again
    EXPECT_LT(AngleBetween(Rotation(ring), AboutY(c.degrees * 0.875f)), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Patterns, Swings,
                         ::testing::Values(SwingCase{"Circle2", 288, 0.4f},
                                           SwingCase{"Circle4", 270, 0.5f},
                                           SwingCase{"Cirlce5", 360, 1.0f}),
                         [](const auto& info) { return std::string(info.param.pattern); });

// Whether a ring from this template goes on turning after MakeANewCircle has finished it; after a
// failure none may.
struct StopCase {
    const char* ringTemplate;
    bool turnsOnWhenFinished;
};

class Stops : public CirclePatternTest, public ::testing::WithParamInterface<StopCase> {
protected:
    // The shipped scene with the active ring taken from `ringTemplate`, dropped and turning.
    SceneObject& ActiveRingFrom(const std::string& ringTemplate) {
        StartRings();
        // The number in the name and circleNo have to agree, as the handler's active ring is the
        // one named after that number. Two seconds then cover the drop and, for Circle2, the 0.4 s
        // pause before its swing.
        SceneObject& ring = game::SpawnCircle(scene(), ringTemplate, "Circle5");
        Handler().circleNo = 5;
        StepSeconds(2);
        return ring;
    }
    // Whether the ring still turns over the next half second.
    bool Turns(const SceneObject& ring) {
        // Samples the rotation at two moments. The one-degree threshold keeps rounding error from
        // counting as movement.
        Quaternion before = Rotation(ring);
        StepSeconds(0.5f);
        return AngleBetween(Rotation(ring), before) > 1;
    }
};

TEST_P(Stops, FinishingARingEndsItsSwingOnlyAndAFailureEndsEveryTurn) {
    SceneObject& finished = ActiveRingFrom(GetParam().ringTemplate);
    // Checked first, because a ring that never turned would pass the stop checks below for the
    // wrong reason.
    ASSERT_TRUE(Turns(finished));
    Handler().MakeANewCircle();
    EXPECT_EQ(Turns(finished), GetParam().turnsOnWhenFinished);

    // The failure is tried on a ring from a new start, so the finishing above has no part in its
    // result.
    SceneObject& failed = ActiveRingFrom(GetParam().ringTemplate);
    Handler().FailGame();
    EXPECT_FALSE(Turns(failed));
}

// "round1" and "round3" carry the steady Circle1 and Circle3, "round2" the swinging Circle2.
INSTANTIATE_TEST_SUITE_P(Patterns, Stops,
                         ::testing::Values(StopCase{"round1", true}, StopCase{"round3", true},
                                           StopCase{"round2", false}),
                         [](const auto& info) { return std::string(info.param.ringTemplate); });

// Here spin is what a Circle3 ring shows, 20 above the level's own rate: 140 stands for a rate of
// 120. The stroke is in seconds.
struct FastLevel {
    int storedLevel;
    int balls, circles;
    float spin, stroke;
};

class FastLevels : public CirclePatternTest, public ::testing::WithParamInterface<FastLevel> {};

TEST_P(FastLevels, SetBallsRingsSpinAndSwing) {
    const FastLevel& c = GetParam();
    // Marks the game as started before; a fresh install would begin at level 1 whatever level is
    // stored.
    store().SetInt("firstTime12", 1);
    store().SetInt("C_Level", c.storedLevel);
    StartRings();
    EXPECT_EQ(Handler().ballsCount, c.balls);
    EXPECT_EQ(Text("/Canvas/RingCounter/Total"), std::to_string(c.circles));
    // Icons count from 0, so with four balls the last one shown is Ball3.
    EXPECT_TRUE(Shown("/Canvas/BallIcons/Ball" + std::to_string(c.balls - 1)));
    // A steady ring spins at the level's rate; a swinging one strokes over the level's time.
    SceneObject& steady = game::SpawnCircle(scene(), "round3", "Steady");
    // Spawned in the same frame as the steady ring, so one clock serves both.
    SceneObject& swing = game::SpawnCircle(scene(), "round2", "Swing");
    // One second turns the steady ring by exactly its spin, and is also when the swinging ring
    // begins its first stroke.
    Step(60);
    EXPECT_LT(AngleBetween(Rotation(steady), AboutY(-c.spin)), 0.05f);
    // The swing begins after its 0.6 s drop and 0.4 s pause.
    StepSeconds(c.stroke - 0.5f);
    // Half a second before the stroke should end, the ring must have left its start without
    // reaching 288; this catches a stroke that is too short.
    EXPECT_GT(AngleBetween(Rotation(swing), AboutY(0)), 1);
    EXPECT_GT(AngleBetween(Rotation(swing), AboutY(288)), 1) << "the stroke is not over yet";
    // Ends 0.2 s past the stroke, inside the 0.4 s pause before the ring turns back.
    StepSeconds(0.5f + 0.2f);
    EXPECT_LT(AngleBetween(Rotation(swing), AboutY(288)), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, FastLevels, ::testing::Values(FastLevel{24, 4, 6, 140, 2}, FastLevel{30, 5, 7, 160, 1}),
    [](const auto& info) { return "Level" + std::to_string(info.param.storedLevel); });

TEST_F(CirclePatternTest, ColorScriptChoosesASetEachTimeItIsEnabled) {
    // Eight equal greys, with a different shade for each set, so that comparing the arrays tells
    // which set was taken.
    auto set = [](float shade) {
        return json(std::vector<std::vector<float>>(8, {shade, shade, shade}));
    };
    LoadScene({{"objects",
                {{{"name", "Panel"},
                  {"components",
                   {{{"type", "ColorScript"},
                     {"color1", set(0.1f)},
                     {"color2", set(0.2f)},
                     {"color3", set(0.3f)}}}}}}}});
    const auto& script = Get<game::ColorScript>("/Panel");
    // In the order of the stored ColorSelect values 0 to 2, which index this array; the asserts
    // below keep that index in range.
    const std::vector<Color>* sets[] = {&script.color1, &script.color2, &script.color3};
    std::set<int> chosen;
    for (int i = 0; i < 20; ++i) {
        int selected = store().GetInt("ColorSelect");
        ASSERT_GE(selected, 0);
        ASSERT_LE(selected, 2);
        EXPECT_EQ(game::ColorScript::colorArray, *sets[selected]);
        chosen.insert(selected);
        // Switching the object off and on enables the script again and makes it choose anew for
        // the next round.
        Object("/Panel").SetActive(false);
        Object("/Panel").SetActive(true);
    }
    // Over the twenty rounds all three sets must have come up, so a choice that is fixed or skips
    // a set fails.
    EXPECT_EQ(chosen.size(), 3u);
}

}  // namespace
}  // namespace rings_test
