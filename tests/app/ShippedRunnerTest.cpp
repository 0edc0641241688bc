// End to end: the built `arcade` on the shipped runner level with its shipped input scripts.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/ShippedPlay.h"

namespace {

using nlohmann::json;

// Plays the runner's levels in the built program and checks the order of transcript lines, the
// saved store and the final state of inspected objects. Play forwards to the base class with the
// spine level and a short inspect list as defaults, and Texts strips the frame numbers for the
// order checks. An object has to be on the inspect list of a run before its fields can be read
// from dump, which is why the tests share lists and extend copies of them. Since dump shows the
// end of a run, a test that goes on to a next level sees that level's state, and the transcript is
// the witness for what came before.
constexpr int kLevels = 0, kTestLevel = 1, kSpine = 2;  // the runner's build list

class ShippedRunner : public app_tests::ShippedPlay {
protected:
    ShippedRunner() : ShippedPlay("runner") {}

    // Hides the base class's Play, so calls in these tests that leave out the scene run the spine
    // level and inspect the label and the menu.
    std::vector<std::string> Play(const std::string& script, int scene = kSpine,
                                  std::vector<std::string> inspect = {"/LevelLabel",
                                                                      "/Canvas/MainMenuView"},
                                  std::vector<std::string> more = {}) {
        // The class name is needed: a plain Play with these arguments would find this same method
        // and recurse without end.
        return ShippedPlay::Play(script, scene, inspect, more);
    }

    // Reads the latest dump, so the run before it must have inspected /LevelLabel.
    std::string LabelText() { return Field("/LevelLabel", "TextLabel3D", "text"); }
};

// The spine's levels end through the developer's shortcuts, shown with --debug-controls.
TEST_F(ShippedRunner, MenuPlayWinShowsLevelTwo) {
    std::vector<std::string> texts = Texts(Play(
        "win-level.json", kSpine, {"/LevelLabel", "/Canvas/MainMenuView"}, {"--debug-controls"}));
    // The list names landmarks, not the whole transcript. The win brings the total to 30, and 36
    // is both the amount saved and the score reported once the next button has been clicked.
    ExpectInOrder(texts, {
                             "scene: loaded runner/scenes/Spine.json (build index 2)",
                             R"(analytics: {"event":"game_started","level":null})",
                             "console: Planks Total Init:3",
                             "input: click /Canvas/MainMenuView/PlayButton",
                             "console: You have clicked the button!",
                             "input: click /Canvas/HUD/WinControl",
                             "console: TOTAL Coins: 30",
                             "input: click /Canvas/WinView/NextButton",
                             "sound: /AudioManager/WinMusic win",
                             "console: TOTAL Coins: 31",
                             "console: SAVED Coins:36",
                             R"(analytics: {"event":"game_finished","score":36.0})",
                             "scene: loaded runner/scenes/Levels.json (build index 0)",
                             "console: Planks Total:3",
                         });
    // Compares the store as a whole, so an extra key fails as well as a wrong value.
    EXPECT_EQ(dump["store"], (json{{"Coin", 36}, {"Jewel", 0}, {"Level", 2}, {"Plank", 3}}));
    EXPECT_EQ(LabelText(), "LEVEL 2");
    // The run ends in the newly loaded level, which waits behind its menu again.
    EXPECT_EQ(dump["objects"]["/Canvas/MainMenuView"]["active"], true);
    EXPECT_EQ(dump["errors"], 0);
}

// The script clicks a shortcut that is not shown: a failed run.
TEST_F(ShippedRunner, WithoutDebugControlsTheShortcutsAreNotThere) {
    // Calls RunLines directly, because Play adds no trailing argument for a run that is expected
    // to fail; the script is the same as in the winning test, just without --debug-controls.
    std::vector<std::string> texts =
        Texts(RunLines({"--scene", std::to_string(kSpine), "--script", Script("win-level.json"),
                        "--inspect", "/LevelLabel"},
                       1));
    ExpectInOrder(texts, {"input: click /Canvas/MainMenuView/PlayButton",
                          "input: click /Canvas/HUD/WinControl ignored: the button is not active",
                          "error: frame 90: scripted click on /Canvas/HUD/WinControl: the button "
                          "is not active"});
    EXPECT_EQ(dump["errors"], 2);  // the next button is not there either
    // Reading an absent key of a non-const json object yields null, so this holds when no level
    // was saved.
    EXPECT_EQ(dump["store"]["Level"], nullptr);
    EXPECT_EQ(LabelText(), "LEVEL 1");
}

TEST_F(ShippedRunner, MenuPlayLoseReplaysTheSameLevelAndRReloads) {
    // Losing needs the developer's shortcut too, so the flag is passed as in the winning test.
    std::vector<std::string> texts = Texts(Play(
        "lose-level.json", kSpine, {"/LevelLabel", "/Canvas/MainMenuView"}, {"--debug-controls"}));
    const std::string load = "scene: loaded runner/scenes/Spine.json (build index 2)";
    ExpectInOrder(texts, {
                             load,
                             "input: click /Canvas/MainMenuView/PlayButton",
                             "input: click /Canvas/HUD/LoseControl",
                             "input: click /Canvas/LoseView/LoseButton",
                             "console: You have clicked the button!",
                             R"(analytics: {"event":"game_finished","score":0.0})",
                             load,
                             load,
                         });
    EXPECT_EQ(std::count(texts.begin(), texts.end(), load), 3);  // start, retry, key R
    // Set beside the win, the loss keeps level 1 and adds no coins, yet the store is still written
    // when the lose button closes the level.
    EXPECT_EQ(dump["store"], (json{{"Coin", 0}, {"Jewel", 0}, {"Level", 1}, {"Plank", 3}}));
    EXPECT_EQ(LabelText(), "LEVEL 1");
}

// Shared by the two test-level runs. Paths that a test reads from dump belong here, or in a copy
// the test extends, as the finish test does with the win screen.
const std::vector<std::string> kTestLevelObjects = {"/Player",
                                                    "/Canvas/HUD/CoinPanel/CoinText",
                                                    "/Canvas/HUD/PlankPanel/PlankText",
                                                    "/Canvas/HUD/JewelPanel/JewelText",
                                                    "/Canvas/HUD/ProgressBar/Fill",
                                                    "/Canvas/HUD/ScoreText",
                                                    "/Canvas/HUD/CollectorText",
                                                    "/Timelines/Timeline0",
                                                    "/Player/Stack",
                                                    "/Canvas/LoseView"};

TEST_F(ShippedRunner, TestLevelRunCollectsDeliversTheBoxesAndDancesAtTheFinish) {
    std::vector<std::string> inspect = kTestLevelObjects;
    inspect.push_back("/Canvas/WinView");
    std::vector<std::string> texts = Texts(Play("test-level-run.json", kTestLevel, inspect));
    // The mission counts down 2, 1, 0 as the boxes come off, and completing it reports the score.
    // That report comes before the finish adds its 30 coins, so it carries 5.0 and not 35.
    ExpectInOrder(texts, {
                             "scene: loaded runner/scenes/TestLevel.json (build index 1)",
                             "input: click /Canvas/MainMenuView/PlayButton",
                             "sound: /AudioManager/Pickup pickup",
                             "console: TOTAL Coins: 5",
                             "console: Registered to collectible: OnPickup Plank",
                             "console: TOTAL Planks: 4",
                             "console: ShowFeedbackTextForCollectible called",
                             "console: TOTAL Jewels: 1",
                             "console: Attached object: Box1",
                             "console: Attached object Now will detach!: Box1",
                             "console: Remaining tasks in mission: 2",
                             "console: Remaining tasks in mission: 1",
                             "console: Remaining tasks in mission: 0",
                             "console: Mission 2  Complete",
                             R"(analytics: {"event":"game_finished","score":5.0})",
                             "console: Mission MISSION2Completed",
                             // The finish: the dance, then the win screen with its 30 coins.
                             "console: Any-VolumeTrigger collided with: PlayerPlayer State: IDLE",
                             "console: TOTAL Coins: 35",
                         });
    // 5 coins picked up on the track plus the 30 of the win screen.
    EXPECT_EQ(Field("/Canvas/HUD/CoinPanel/CoinText", "RichTextLabel", "text"), "35");
    // The run's one plank pickup brings the total to 4, and the same plank is the single piece on
    // the stack below.
    EXPECT_EQ(Field("/Canvas/HUD/PlankPanel/PlankText", "RichTextLabel", "text"), "4");
    EXPECT_EQ(Field("/Canvas/HUD/JewelPanel/JewelText", "RichTextLabel", "text"), "1");
    EXPECT_EQ(Field("/Canvas/HUD/ProgressBar/Fill", "Image", "fillAmount"), 1.0);
    EXPECT_EQ(dump["objects"]["/Timelines/Timeline0"]["active"], true);
    EXPECT_EQ(dump["objects"]["/Player/Stack"]["children"], 1);  // the plank's piece
    EXPECT_EQ(Field("/Canvas/HUD/CollectorText", "TextLabel", "text"), "You Win!!!");
    // Finish: turned to the camera, dancing, and after 2 s the score (1 scoreup + 3 coins).
    EXPECT_EQ(Field("/Player", "Player", "playerWin"), true);
    EXPECT_EQ(Field("/Player", "Animator", "parameters")["isDancing"], true);
    // Index 1 is the turn about the vertical axis, in degrees; 180 is half a turn.
    EXPECT_EQ(dump["objects"]["/Player"]["rotation"][1], 180.0);
    EXPECT_EQ(Field("/Canvas/HUD/ScoreText", "TextLabel", "text"), "+4");
    EXPECT_EQ(dump["objects"]["/Canvas/WinView"]["active"], true);
    EXPECT_EQ(dump["errors"], 0);
}

TEST_F(ShippedRunner, TestLevelObstacleKillsTheRunnerAndShowsTheLoseScreen) {
    std::vector<std::string> texts =
        Texts(Play("test-level-death.json", kTestLevel, kTestLevelObjects));
    // The mission is complete before the obstacle is hit, so this also shows that finished tasks
    // do not spare the runner.
    ExpectInOrder(texts, {"console: Mission 2  Complete", "sound: /AudioManager/Failure failure",
                          "console: Game Over"});
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "console: Game Over"), 1);
    EXPECT_EQ(Field("/Player", "Player", "state"), "DEATH");
    EXPECT_EQ(Field("/Player", "Player", "levelFailed"), true);
    // Death is recorded with a count, unlike the plain true of isDancing, so a second firing would
    // show as 2.
    EXPECT_EQ(Field("/Player", "Animator", "parameters")["Death"]["count"], 1);
    EXPECT_EQ(dump["objects"]["/Canvas/LoseView"]["active"], true);
    EXPECT_EQ(Field("/Canvas/HUD/ScoreText", "TextLabel", "text"), "");
    EXPECT_EQ(dump["errors"], 0);
}

// Shared by the tests on the levels scene. Both end screens are included so that the winning and
// the losing runs can use one list.
const std::vector<std::string> kLevelObjects = {
    "/LevelLabel",      "/Player",        "/Player/Stack", "/Canvas/WinView",
    "/Canvas/LoseView", "/Levels/Level1", "/Levels/Level2"};

TEST_F(ShippedRunner, LevelsWinThroughTheCratesAndGoOnToTheNextLevel) {
    std::vector<std::string> inspect = kLevelObjects;
    // Added for the component checks at the end of this test, which read the level flow and the
    // wallet by path.
    inspect.insert(inspect.end(), {"/GameManager", "/UIManager"});
    std::vector<std::string> texts = Texts(Play("levels-win.json", kLevels, inspect));
    const std::string load = "scene: loaded runner/scenes/Levels.json (build index 0)";
    // Two scene loads frame the list: the first brings the content of Level1, the second, after
    // the next button, that of Level2. The missions in between complete in the order 2, 0, 3,
    // which follows the track and not their numbers.
    ExpectInOrder(texts,
                  {
                      load,
                      "console: Level content: Level1",
                      "console: Gatherables count: 28",
                      "console: Attached object Now will detach!: Box3",
                      "console: Mission 2  Complete",  // the three boxes delivered
                      "console: Crate Invoked OnHit",  // the enemy took the bottom crate
                      // Passing the cue drops the candies through their hoop.
                      "console: Any-VolumeTrigger collided with: PlayerPlayer State: IDLE",
                      "console: Mission 0  Complete",
                      "console: Good food ordered well done !!!!",  // the customer's bubble
                      "console: Crate Invoked OnTriggerPlate",
                      "console: Planks:3 decreased",  // the bridge's completion spends its planks
                      "console: Mission 3  Complete",
                      "sound: /AudioManager/CrateFinish crate-finish",
                      "input: click /Canvas/WinView/NextButton",
                      "console: SAVED Coins:55",
                      load,
                      "console: Level content: Level2",
                  });
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "console: Game Over"), 0);
    EXPECT_EQ(dump["store"]["Level"], 2);
    // The same 55 appears in the "SAVED Coins" line, in the store and, after the reload, in the
    // wallet's total, so the amount is followed from one level into the next.
    EXPECT_EQ(dump["store"]["Coin"], 55);
    EXPECT_EQ(LabelText(), "LEVEL 2");
    // The level contents live in one scene, so going on means that one is switched on and the
    // other off.
    EXPECT_EQ(dump["objects"]["/Levels/Level2"]["active"], true);
    EXPECT_EQ(dump["objects"]["/Levels/Level1"]["active"], false);
    EXPECT_EQ(dump["errors"], 0);

    // The level flow's and the wallet's run-time state as level 2 begins, marked as state.
    json flow = Component("/GameManager", "GameManager");
    EXPECT_EQ(flow["level"], 2);
    EXPECT_EQ(flow["resourcesSufficient"], false);
    // The reference to an object appears in the dump as that object's path.
    EXPECT_EQ(flow["instance"], "/GameManager");
    json wallet = Component("/UIManager", "UIManager");
    EXPECT_EQ(wallet["coinsTotal"], 55);
    EXPECT_EQ(wallet["planksTotal"], 3);
    EXPECT_EQ(wallet["jewelsTotal"], 2);
    // The pairs hold copies of the two components with the names that must be marked as state; the
    // name is printed on failure to tell which one is missing.
    for (const auto& [component, names] :
         {std::pair{flow, std::vector<std::string>{"level", "resourcesSufficient"}},
          std::pair{wallet, std::vector<std::string>{"coinsTotal", "planksTotal", "jewelsTotal"}}})
        for (const std::string& name : names)
            EXPECT_NE(
                std::find(component["stateFields"].begin(), component["stateFields"].end(), name),
                component["stateFields"].end())
                << name;
    // The opposite case: a value that comes from the scene must stay out of the state list, or the
    // marking would tell nothing apart.
    EXPECT_EQ(std::find(flow["stateFields"].begin(), flow["stateFields"].end(), "levelCount"),
              flow["stateFields"].end())
        << "a scene field";
}

// Each level is its own track: the second brings pits and two customers, the third a gauntlet
// of sliders that the runner steps around.
TEST_F(ShippedRunner, TheThreeLevelsAreWonOneAfterAnother) {
    std::vector<std::string> texts = Texts(Play("levels-cycle-win.json", kLevels, kLevelObjects));
    // The same mission lines return in a different order on the later tracks, 3, 2, 0 on the
    // second and 0, 3, 2 on the third, so the order tells the tracks apart.
    ExpectInOrder(texts, {
                             "console: Level content: Level1",
                             "sound: /AudioManager/CrateFinish crate-finish",
                             "console: Level content: Level2",
                             "console: Good food ordered well done !!!!",
                             "console: Mission 3  Complete",
                             "console: Mission 2  Complete",
                             "console: Mission 0  Complete",
                             "sound: /AudioManager/CrateFinish crate-finish",
                             "console: Level content: Level3",
                             "input: key Right down",  // aside, as the middle slider crosses
                             "input: key Left down",
                             "console: Mission 0  Complete",
                             "console: Mission 3  Complete",
                             "console: Mission 2  Complete",
                             "sound: /AudioManager/CrateFinish crate-finish",
                             // The cycle starts over.
                             "console: Level content: Level1",
                         });
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "console: Game Over"), 0);
    // The saved level keeps counting while the content wraps: after three wins it is 4, shown with
    // the content of Level1.
    EXPECT_EQ(dump["store"]["Level"], 4);
    EXPECT_EQ(LabelText(), "LEVEL 4");
    EXPECT_EQ(dump["errors"], 0);
}

// Behind the menu nothing moves on its own: no mission completes, no sound plays and nothing
// is reported, past what every scene's start does (the level music, "game started").
TEST_F(ShippedRunner, AnIdleMenuStaysQuiet) {
    // The three scenes run in turn with an empty script name and nothing inspected, for 2000
    // frames each.
    for (int scene : {kLevels, kTestLevel, kSpine}) {
        std::vector<std::string> lines = Play("", scene, {}, {"--frames", "2000"});
        std::vector<std::string> after;
        // The number between the brackets decides first: "[     1] sound: x" gives 1 and is passed
        // over as part of the start, while the same line at frame 2 would be collected.
        for (const std::string& line : lines)
            if (std::stoll(line.substr(1, line.find(']') - 1)) > 1 &&
                (line.find("] sound: ") != std::string::npos ||
                 line.find("] analytics: ") != std::string::npos ||
                 line.find("Mission") != std::string::npos ||
                 line.find("Remaining tasks") != std::string::npos))
                after.push_back(line);
        // Comparing with an empty list, instead of testing for emptiness, makes a failure print
        // the lines that broke the silence.
        EXPECT_EQ(after, std::vector<std::string>{}) << "scene " << scene;
    }
}

TEST_F(ShippedRunner, LevelsLoseOnAnObstacle) {
    std::vector<std::string> texts =
        Texts(Play("levels-lose-obstacle.json", kLevels, kLevelObjects));
    // The "Game Over" line belongs to the runner's death; the test on lost crates fails the level
    // with the same sound but without that line.
    ExpectInOrder(texts, {"console: Level content: Level1", "sound: /AudioManager/Failure failure",
                          "console: Game Over"});
    EXPECT_EQ(Field("/Player", "Player", "state"), "DEATH");
    EXPECT_EQ(dump["objects"]["/Canvas/LoseView"]["active"], true);
    EXPECT_EQ(dump["store"]["Level"], nullptr);  // nothing saved until the level is closed
    EXPECT_EQ(dump["errors"], 0);
}

TEST_F(ShippedRunner, LevelsLoseWhenEveryCrateIsKnockedOff) {
    std::vector<std::string> texts = Texts(Play("levels-lose-crates.json", kLevels, kLevelObjects));
    // The enemy's hits on the crates come first, then the failure sound, with no obstacle
    // involved.
    ExpectInOrder(texts, {"console: Crate Invoked OnHit", "sound: /AudioManager/Failure failure"});
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "console: Game Over"), 0);  // the runner lives
    // An empty stack is what ends this level, so the count must be 0 and not merely lower.
    EXPECT_EQ(dump["objects"]["/Player/Stack"]["children"], 0);
    // Both ways of losing set this flag and show the lose screen; the DEATH state is checked just
    // for the obstacle.
    EXPECT_EQ(Field("/Player", "Player", "levelFailed"), true);
    EXPECT_EQ(dump["objects"]["/Canvas/LoseView"]["active"], true);
    EXPECT_EQ(dump["errors"], 0);
}

}  // namespace
