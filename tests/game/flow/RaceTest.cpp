/*
 * Runs small races in scenes built from JSON and checks the ranking, the names, the end of a race
 * and the movement of its racers. Most tests place racers at set distances past one checkpoint, so
 * their order follows from their z positions. They set lap counts by hand instead of running laps,
 * then step a frame and read the outcome from the game manager, the labels and the console. Events
 * are seen through plain scene objects that they switch on or off. A second fixture lays out two
 * gates and lets a driver run between them on a navigation agent.
 */
#include <gtest/gtest.h>

#include "engine/navigation/NavMeshAgent.h"
#include "game/GameFixture.h"
#include "game/flow/GameManager.h"
#include "game/flow/RaceBot.h"
#include "game/flow/RaceDriver.h"
#include "game/flow/RacePlayer.h"
#include "game/flow/RaceScene.h"
#include "game/flow/RankingSystem.h"

namespace {

using namespace race_test;
using game::GameManager;
using game::RankingSystem;

// The paths have to match the names that Panel() gives its children, "Live1" to "Live3" and
// "Final1" to "Final3".
json Labels(const std::string& prefix) {
    return json::array(
        {"/Panel/" + prefix + "1", "/Panel/" + prefix + "2", "/Panel/" + prefix + "3"});
}

json Panel() {
    json children = json::array();
    for (const char* prefix : {"Live", "Final"})
        for (int i = 1; i <= 3; ++i)
            children.push_back(Node(prefix + std::to_string(i), {{{"type", "TextLabel"}}}));
    // One object carries both the running standings and the final ranking, each with its own three
    // labels, so a single "/Panel" reference serves the race.
    return Node("Panel",
                {{{"type", "InGame"}, {"namesTxt", Labels("Live")}},
                 {{"type", "LevelFinish"}, {"rankText", Labels("Final")}}},
                children);
}

// The "Bot" name is only the one the scene starts with. The index picks a race name, and the
// object is found under that name afterwards, as "/Doruv" for index 3.
json Bot(int nameIndex, const engine::Vector3& position) {
    return RacerNode("Bot" + std::to_string(nameIndex), position,
                     {{{"type", "RaceBot"}, {"nameIndex", nameIndex}}});
}
json Player(const engine::Vector3& position) {
    return RacerNode("Player", position, {{{"type", "RacePlayer"}}});
}

class RaceTest : public testing_support::GameFixture {
protected:
    // The racers round checkpoint 1 at the origin, so each one's counter is 100 plus how far
    // it is from there.
    void LoadRace(json racers, json resultFields = json::object(), bool started = true) {
        // Each event switches one object: "Standings", "Lost" and "Board" start inactive and are
        // turned on, while "Hint" starts active and is turned off. A test can tell from these
        // which events have fired. The caller's fields, such as the laps, are kept beside them.
        resultFields["type"] = "RaceResult";
        resultFields["OnRaceStart"] = {
            {{"target", "/Standings"}, {"method", "SetActive"}, {"arg", true}}};
        resultFields["OnRaceLost"] = {
            {{"target", "/Lost"}, {"method", "SetActive"}, {"arg", true}}};
        resultFields["OnRaceEnd"] = {
            {{"target", "/Hint"}, {"method", "SetActive"}, {"arg", false}}};
        resultFields["OnRaceOver"] = {
            {{"target", "/Board"}, {"method", "SetActive"}, {"arg", true}}};
        json objects = {
            GameManagerNode({{"start", started}}),
            LevelLabel(),
            Node("CheckPoints", {{{"type", "CheckPoints"}}}),
            Gate("Start", "CheckPoint", {0, 0, 0}),
            Node("Race", {{{"type", "RaceRanking"}, {"inGame", "/Panel"}}, resultFields}),
            Panel(),
            {{"name", "Board"}, {"active", false}},
            {{"name", "Standings"}, {"active", false}},
            {{"name", "Lost"}, {"active", false}},
            {{"name", "Hint"}}};
        objects.insert(objects.end(), racers.begin(), racers.end());
        LoadScene({{"objects", objects}});
        // The first frame starts the components, so the racers have their race names before a test
        // looks for them.
        Step();
    }
    std::vector<std::string> Places() {
        const GameManager& manager = *GameManager::instance;
        return {manager.firstPlace, manager.secondPlace, manager.thirdPlace};
    }
};

TEST_F(RaceTest, RacersAreRankedByProgressAndTheFirstThreePlacesShownByName) {
    store().SetString("PlayerName", "Ada");
    // Positions 5, 15, 10 and 2 make counters of 105, 115, 110 and 102, so the bot listed second
    // leads, the player follows and the last bot comes fourth.
    LoadRace({Bot(0, {0, 0, 5}), Bot(1, {0, 0, 15}), Player({0, 0, 10}), Bot(4, {0, 0, 2})});
    Step();
    std::vector<std::string> expected = {"Kelvo", "Ada", "Tobrin"};
    EXPECT_EQ(Places(), expected);
    std::vector<std::string> order;
    // The manager names only three places, so the fourth racer can be checked only in the sorted
    // array.
    for (const auto& racer : GameManager::instance->sortArray)
        order.push_back(racer->gameObject().name);
    EXPECT_EQ(order, (std::vector<std::string>{"Kelvo", "Ada", "Tobrin", "Selwyn"}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Text("/Panel/Live" + std::to_string(i + 1)), expected[i]);
        EXPECT_EQ(Text("/Panel/Final" + std::to_string(i + 1)), expected[i]);
    }

    // Moved back from 15 to 1, the leader has 101 against the last bot's 102 and drops out of the
    // first three.
    Object("/Kelvo").transform().SetPosition({0, 0, 1});
    Step(2);
    EXPECT_EQ(Places(), (std::vector<std::string>{"Ada", "Tobrin", "Selwyn"}));
}

TEST_F(RaceTest, APlayerWhoTookABotsNameKeepsItAndTheBotsTakeTheOtherNames) {
    // The player's name is the one that index 1 would otherwise get. That bot takes the next free
    // name, and so does index 3, while index 0, ahead of the taken name, keeps its own.
    store().SetString("PlayerName", "Kelvo");
    LoadRace({Bot(0, {0, 0, 5}), Bot(1, {0, 0, 15}), Player({0, 0, 10}), Bot(3, {0, 0, 2})});
    Step();
    EXPECT_EQ(Places(), (std::vector<std::string>{"Marel", "Kelvo", "Tobrin"}));
    EXPECT_NE(Object("/Kelvo").GetComponent<game::RacePlayer>(), nullptr);
    EXPECT_NE(Object("/Selwyn").GetComponent<game::RaceBot>(), nullptr);
}

TEST_F(RaceTest, WithoutASavedNameThePlayerIsPlayerAndAMissingPlaceIsBlank) {
    LoadRace({Player({0, 0, 3}), Bot(2, {0, 0, 6})});
    Step();
    EXPECT_EQ(Places(), (std::vector<std::string>{"Marel", "Player", ""}));
}

TEST_F(RaceTest, ABotIndexOutsideTheFiveNamesRefusesTheScene) {
    // Valid indices run from 0 to 4, so 5 is the first one refused, and the refusal comes as an
    // exception while the scene loads.
    EXPECT_THROW(LoadRace({Bot(5, {0, 0, 0})}), engine::SceneError);
}

TEST_F(RaceTest, TheFirstRacerToRunTheLapsEndsTheRace) {
    struct Case {
        const char* winner;
        bool playerWins;
    };
    for (Case c : {Case{"/Player", true}, Case{"/Doruv", false}}) {
        SCOPED_TRACE(c.winner);
        // Set again for each case, because the player's win in the first one raises the stored
        // level to 5.
        store().SetInt("Level", 4);
        LoadRace({Player({0, 0, 3}), Bot(3, {0, 0, 6})}, {{"laps", 2}, {"leaderboardDelay", 1}});
        // One lap of the two needed, so the race has to go on.
        Get<RankingSystem>(c.winner).lapCount = 1;
        Step();
        EXPECT_TRUE(GameManager::instance->start);
        Get<RankingSystem>(c.winner).lapCount = 2;
        Step();
        const GameManager& manager = *GameManager::instance;
        EXPECT_FALSE(manager.start);
        EXPECT_EQ(manager.failed, !c.playerWins);
        // Only the player's win moves the level on, from 4 to 5; a bot's win marks the level as
        // failed and leaves it at 4, in the store and in the manager alike.
        EXPECT_EQ(store().GetInt("Level"), c.playerWins ? 5 : 4);
        EXPECT_EQ(manager.level, c.playerWins ? 5 : 4);
        EXPECT_TRUE(ConsoleHas(c.playerWins ? "Race won by Player" : "Race won by Doruv"));
        EXPECT_FALSE(Object("/Hint").activeSelf());  // put away at once, before the board
        EXPECT_EQ(Object("/Lost").activeSelf(), !c.playerWins);
        // The board is set to wait one second, so it is checked at 0.95 and at 1.05 seconds.
        StepSeconds(0.95f);
        EXPECT_FALSE(Object("/Board").activeSelf());
        StepSeconds(0.1f);
        EXPECT_TRUE(Object("/Board").activeSelf());
        // A second racer over the line later changes nothing.
        Get<RankingSystem>(c.playerWins ? "/Doruv" : "/Player").lapCount = 2;
        Step();
        // A count of one shows that the end ran once, so the late racer neither wins again nor
        // raises the level a second time.
        EXPECT_EQ(ConsoleCount(c.playerWins ? "Race won by Player" : "Race won by Doruv"), 1);
        EXPECT_EQ(store().GetInt("Level"), c.playerWins ? 5 : 4);
    }
}

TEST_F(RaceTest, TheStandingsShowOnceTheRacersAreLetGo) {
    // Loaded with the start flag off, so the racers are still held and the standings must stay
    // hidden.
    LoadRace({Player({0, 0, 3}), Bot(3, {0, 0, 6})}, json::object(), false);
    Step(3);
    EXPECT_FALSE(Object("/Standings").activeSelf());  // the countdown is on
    GameManager::instance->start = true;
    Step();
    EXPECT_TRUE(Object("/Standings").activeSelf());
    // Once: what the scene does with them afterwards is its own.
    Object("/Standings").SetActive(false);
    Step(2);
    // The event fires once, when the start flag is first seen, not on each frame while it is on;
    // otherwise the standings would come back here.
    EXPECT_FALSE(Object("/Standings").activeSelf());
}

TEST_F(RaceTest, OfTwoRacersOverTheLineInOneFrameTheOneFurtherOnWins) {
    // The bot stands at 6, so the player is behind it in the first round, 103 to 106, and ahead of
    // it in the second, 109 to 106.
    for (float playerAt : {3.0f, 9.0f}) {
        SCOPED_TRACE(playerAt);
        LoadRace({Player({0, 0, playerAt}), Bot(3, {0, 0, 6})}, {{"laps", 1}});
        // Both counts are set before the same frame, so the lap number can't separate the two and
        // their progress along the track has to.
        Get<RankingSystem>("/Player").lapCount = 1;
        Get<RankingSystem>("/Doruv").lapCount = 1;
        Step();
        EXPECT_TRUE(ConsoleHas(playerAt > 6 ? "Race won by Player" : "Race won by Doruv"));
        EXPECT_EQ(GameManager::instance->failed, playerAt < 6);
    }
}

TEST_F(RaceTest, ThePlayerSprintsWhileTheScreenOrSpaceIsHeld) {
    // There is no race in this scene, so the speed depends on input alone. The ground box is 1
    // thick and centred on the origin, which puts its top at 0.5, the height at which the player
    // stands.
    LoadScene(
        {{"objects",
          {Node("Ground", {{{"type", "BoxCollider"}, {"size", {40, 1, 40}}}}),
           At(Node("Player", {{{"type", "NavMeshAgent"}},
                              {{"type", "RacePlayer"}, {"walkSpeed", 2}, {"sprintSpeed", 9}}}),
              {0, 0.5f, 0})}}});
    Step();
    auto& agent = Get<engine::NavMeshAgent>("/Player");
    EXPECT_EQ(agent.speed, 2);
    engine().input.QueueKey("Space", true);
    Step();
    EXPECT_EQ(agent.speed, 9);
    engine().input.QueueKey("Space", false);
    // The touch begins in the frame in which the key is let go, so the sprint has to carry over
    // from one input to the other.
    engine().input.QueueTouch(0, engine::TouchPhase::Began, {100, 100});
    Step();
    EXPECT_EQ(agent.speed, 9);
    engine().input.QueueTouch(0, engine::TouchPhase::Ended, {100, 100});
    Step(2);
    EXPECT_EQ(agent.speed, 2);
}

// On open ground: two gates 12 apart and a driver between them.
class RaceDriverTest : public testing_support::GameFixture {
protected:
    // The driver starts at z = 6, halfway between gates at 0 and 12, with the far gate first on
    // its course. Here the ground's centre is at -0.5, so its top lies at 0, where the gates and
    // the driver are.
    void LoadCourse() {
        json driver = RacerNode(
            "Driver", {0, 0, 6},
            {{{"type", "NavMeshAgent"}, {"speed", 6}, {"acceleration", 30}},
             {{"type", "RaceDriver"}, {"course", {"/GateB", "/GateA"}}, {"laneOffset", 2}}});
        LoadScene(
            {{"objects",
              {GameManagerNode(), LevelLabel(),
               At(Node("Ground", {{{"type", "BoxCollider"}, {"size", {40, 1, 40}}}}),
                  {0, -0.5f, 0}),
               Gate("GateA", "CheckPoint", {0, 0, 0}), Gate("GateB", "CheckPoint", {0, 0, 12}),
               Node("CheckPoints", {{{"type", "CheckPoints"}}}), driver}}});
        Step();
    }
    game::RaceDriver& Driver() { return Get<game::RaceDriver>("/Driver"); }
    // Steps until the driver heads for `waypoint`; false after `seconds` without.
    bool StepUntilHeadingFor(int waypoint, float seconds) {
        // Looks only after a step, so at least one frame runs. The numbers index the driver's
        // course: 0 is "/GateB" and 1 is "/GateA".
        for (float t = 0; t < seconds; t += kFrameTime) {
            Step();
            if (Driver().waypoint() == waypoint) return true;
        }
        return false;
    }
};

TEST_F(RaceDriverTest, ItWaitsForTheStartThenRunsTheCourseOnItsLaneAndRoundAgain) {
    LoadCourse();
    auto& agent = Get<engine::NavMeshAgent>("/Driver");
    // The aim is the gate's position moved sideways by the lane offset of 2. It is set before the
    // race starts, though the driver doesn't move yet.
    EXPECT_NEAR(agent.destination().x, 2, 0.3);  // the gate's right is +x
    EXPECT_NEAR(agent.destination().z, 12, 0.3);
    StepSeconds(1);
    EXPECT_NEAR(PositionOf("/Driver").z, 6, 1e-3);

    GameManager::instance->start = true;
    // Six units at a speed of 6 take about a second, plus a little to speed up, so three seconds
    // leave room. The driver turns to the next gate only once it is near this one, hence z above
    // 10.
    ASSERT_TRUE(StepUntilHeadingFor(1, 3));
    EXPECT_GT(PositionOf("/Driver").z, 10);
    EXPECT_NEAR(agent.destination().z, 0, 0.3);
    // After the last gate the course begins again at 0. This leg is 12 units, about two seconds,
    // and gets five.
    ASSERT_TRUE(StepUntilHeadingFor(0, 5));
    EXPECT_LT(PositionOf("/Driver").z, 2);
}

}  // namespace
