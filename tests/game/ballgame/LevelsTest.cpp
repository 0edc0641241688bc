// The level a saved ball-game level gives, and the hurdles painted onto each ring.
#include <gtest/gtest.h>

#include <set>

#include "game/ballgame/RingsFixture.h"

namespace rings_test {
namespace {

class LevelsTest : public RingsFixture {
protected:
    // A scene with only the level handler, on a store that has run the game before.
    void LoadLevel(int storedLevel) {
        // Marks the store as already run, because a load without the marker counts as a first run
        // and starts at level 1, as the first-run test below shows. Both values have to be stored
        // before the scene loads: the tests read the results straight after the load, with no
        // frame stepped.
        store().SetInt("firstTime12", 1);
        store().SetInt("C_Level", storedLevel);
        LoadScene({{"objects",
                    {{{"name", "Levels"}, {"components", {{{"type", "LevelsHandlerScript"}}}}}}}});
    }
};

// One row of the level table. A row that expects 77 and 9 says the level leaves the ring speeds
// alone, while other numbers say the level sets them.
struct LevelCase {
    int storedLevel;
    int balls, circles;
    float rotationSpeed, rotationTime;  // what the ring speeds become from 77 and 9
};

class LevelTable : public LevelsTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelTable, SetsBallsRingsAndSpeedsByLevel) {
    const LevelCase& c = GetParam();
    // Set before the load, which may overwrite them. 77 and 9 match neither the class defaults
    // (130 and 3) nor any speed a level sets (120 and 2, 140 and 1), so an untouched value can't
    // be mistaken for a written one.
    BallHandler::rotationSpeed = 77;
    BallHandler::rotationTime = 9;
    LoadLevel(c.storedLevel);
    EXPECT_EQ(LevelsHandlerScript::currentLevel, c.storedLevel);
    EXPECT_EQ(LevelsHandlerScript::ballsCount, c.balls);
    EXPECT_EQ(LevelsHandlerScript::totalCircles, c.circles);
    EXPECT_EQ(BallHandler::rotationSpeed, c.rotationSpeed);
    EXPECT_EQ(BallHandler::rotationTime, c.rotationTime);
}

// Neighbouring rows pin the levels where the ring count steps up: 2 to 3, 5 to 6, 11 to 12, 23 to
// 24 and 29 to 30. The speeds change only at the last two of these. Level 250 shows that the last
// band has no upper end within the table.
INSTANTIATE_TEST_SUITE_P(Levels, LevelTable,
                         ::testing::Values(LevelCase{1, 3, 2, 77, 9}, LevelCase{2, 3, 2, 77, 9},
                                           LevelCase{3, 3, 3, 77, 9}, LevelCase{5, 3, 3, 77, 9},
                                           LevelCase{6, 3, 4, 77, 9}, LevelCase{11, 3, 4, 77, 9},
                                           LevelCase{12, 3, 5, 77, 9}, LevelCase{18, 4, 5, 77, 9},
                                           LevelCase{23, 4, 5, 77, 9}, LevelCase{24, 4, 6, 120, 2},
                                           LevelCase{29, 4, 6, 120, 2}, LevelCase{30, 5, 7, 140, 1},
                                           LevelCase{250, 5, 7, 140, 1}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.storedLevel);
                         });

// Loads no scene, so it reads what the fixture's SetUp restored from program start, whatever
// levels earlier tests loaded.
TEST_F(LevelsTest, TheClassDefaultsHoldUntilALevelChangesThem) {
    EXPECT_EQ(BallHandler::rotationSpeed, 130);
    EXPECT_EQ(BallHandler::rotationTime, 3);
    EXPECT_EQ(game::BallManager::rotationSpeed, 75);
    EXPECT_EQ(game::BallManager::oneColor, (Color{0, 1, 0, 1}));
    EXPECT_EQ(LevelsHandlerScript::ballsCount, 0);
    EXPECT_EQ(LevelsHandlerScript::totalCircles, 0);
}

TEST_F(LevelsTest, ALevelOfZeroOrBelowChangesNothing) {
    for (int stored : {0, -4}) {
        // Marker values that no row of the level table gives. They must survive the load, although
        // currentLevel still takes the stored number, even a negative one.
        LevelsHandlerScript::ballsCount = 8;
        LevelsHandlerScript::totalCircles = 9;
        BallHandler::rotationSpeed = 77;
        LoadLevel(stored);
        EXPECT_EQ(LevelsHandlerScript::currentLevel, stored);
        EXPECT_EQ(LevelsHandlerScript::ballsCount, 8);
        EXPECT_EQ(LevelsHandlerScript::totalCircles, 9);
        EXPECT_EQ(BallHandler::rotationSpeed, 77);
    }
}

TEST_F(LevelsTest, TheFirstRunStartsAtLevelOneAndLaterRunsKeepTheSavedLevel) {
    LoadScene(
        {{"objects", {{{"name", "Levels"}, {"components", {{{"type", "LevelsHandlerScript"}}}}}}}});
    EXPECT_EQ(store().GetInt("firstTime12"), 1);
    EXPECT_EQ(store().GetInt("C_Level"), 1);
    EXPECT_EQ(LevelsHandlerScript::totalCircles, 2);

    // The marker is now set, so 7 must be kept and not reset to 1. Level 7 lies in the table's
    // band from 6 to 11, hence 4 rings.
    LoadLevel(7);
    EXPECT_EQ(store().GetInt("C_Level"), 7);
    EXPECT_EQ(LevelsHandlerScript::totalCircles, 4);
}

// The hurdle pairs of the ring numbered N (1 to 5): one segment of each pair.
const std::vector<std::vector<std::pair<int, int>>> kHurdlePairs = {
    {},
    {{1, 2}},
    {{1, 2}, {15, 16}},
    {{1, 2}, {4, 5}, {18, 19}},
    {{1, 2}, {4, 5}, {15, 16}, {22, 23}},
    {{1, 2}, {4, 5}, {11, 12}, {8, 9}, {15, 16}},
    {},
    {}};

TEST_F(LevelsTest, TheFirstFiveRingNumbersGetOneToFiveHurdlesFromTheirPairsAndLaterOnesNone) {
    for (int number = 0; number < static_cast<int>(kHurdlePairs.size()); ++number) {
        // Gathers the hurdle segments over all seeds of one ring number. Ring 5 has five pairs, so
        // the set must reach 10 indices; rings 0, 6 and 7 must leave it empty.
        std::set<int> seen;
        for (std::uint32_t seed = 1; seed <= 12; ++seed) {
            LoadRings();
            // Seeded after the load and before the frame that builds the ring, so the seed decides
            // the hurdles.
            engine().random.Seed(seed);
            Handler().circleNo = number;  // the scene's start value
            Step();
            SceneObject& ring = ActiveRing();
            ASSERT_EQ(ring.name, "Circle" + std::to_string(number));
            std::vector<int> hurdles = Hurdles(ring);
            ASSERT_EQ(hurdles.size(), kHurdlePairs[number].size()) << "ring " << number;
            for (const auto& [first, second] : kHurdlePairs[number]) {
                // Exactly one segment of the pair may be a hurdle. The pairs of a ring share no
                // segment, so together with the size check this also rules out hurdles elsewhere:
                // ring 2 may give 1 and 16, but not 1 and 2, nor 1 and 7.
                bool one = std::count(hurdles.begin(), hurdles.end(), first) +
                               std::count(hurdles.begin(), hurdles.end(), second) ==
                           1;
                EXPECT_TRUE(one) << "ring " << number << " pair " << first << "/" << second;
            }
            for (int index : hurdles) {
                seen.insert(index);
                EXPECT_TRUE(Renderer(Segment(ring, index)).enabled());
                EXPECT_EQ(Renderer(Segment(ring, index)).color, BallHandler::oneColor);
            }
        }
        // Both segments of every pair come up over the seeds.
        EXPECT_EQ(seen.size(), 2 * kHurdlePairs[number].size()) << "ring " << number;
    }
}

}  // namespace
}  // namespace rings_test
