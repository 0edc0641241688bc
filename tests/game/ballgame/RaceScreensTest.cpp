/*
 * Builds a menu and two race levels as small JSON scenes, then steps frames and clicks buttons to
 * check what the screens show and which scene opens next. LoadRace comes first in the scene tests,
 * because the GameManager and GameUI instances belong to the loaded scene and are replaced with
 * it. The store outlives a load, so a test sets the saved level or name beforehand and the new
 * scene picks it up. The last test checks the level-to-scene arithmetic alone, without a scene.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "game/GameFixture.h"
#include "game/ballgame/GameUI.h"
#include "game/ballgame/LevelScene.h"
#include "game/flow/GameManager.h"
#include "support/SceneObjects.h"

namespace {

using game::GameManager;
using game::GameUI;
using nlohmann::json;
using testing_support::Node;

json Label(const std::string& name, const std::string& text = "") {
    return Node(name, {{{"type", "TextLabel"}, {"text", text}}});
}
// The click is bound by object path, component type and method name, all as text, so the scene
// using it needs a root object called GameUI. These bindings are the button's persistent calls,
// which the loss test expects to be gone after rewiring.
json ButtonTo(const std::string& name, const std::string& method, json children = json::array()) {
    return Node(
        name,
        {{{"type", "Button"},
          {"onClick", {{{"target", "/GameUI"}, {"component", "GameUI"}, {"method", method}}}}}},
        children);
}

// A race level's screens: the countdown, the in-race group and the leaderboard.
json RaceLevelScene() {
    json board = Node(
        "LeaderboradPanel", json::array(),
        {Label("Current"), Label("Next"), Node("Fill", {{{"type", "Image"}}}),
         ButtonTo("NextLevel", "NextLevel", {Label("Label", "NEXT")}), ButtonTo("Exit", "Exit")});
    // Hidden from the start, so tests must call OpenLB before they use its labels or buttons.
    board["active"] = false;
    // The component fields find their objects by path, so a renamed node needs its path changed
    // here and in the tests. The levelCount of 2 matches the two race scenes LoadRace lists; that
    // is why going on from scene 2 leads back to scene 1.
    return {{"objects",
             {Node("GameManager", {{{"type", "GameManager"},
                                    {"levelCount", 2},
                                    {"enemyCount", {0, 0}},
                                    {"levelNo", "/LevelLabel"}}}),
              Node("LevelLabel", {{{"type", "TextLabel3D"}}}),
              Node("GameUI",
                   {{{"type", "Canvas"}},
                    {{"type", "GameUI"},
                     {"inGame", "/GameUI/InGame"},
                     {"leaderborad", "/GameUI/LeaderboradPanel"},
                     {"countText", "/GameUI/Count"},
                     {"currentLevelText", "/GameUI/LeaderboradPanel/Current"},
                     {"nextLevelText", "/GameUI/LeaderboradPanel/Next"},
                     {"fill", "/GameUI/LeaderboradPanel/Fill"},
                     {"oragne", "medal orange"},
                     {"gray", "medal gray"}}},
                   {Label("Count"), Node("InGame"), board})}}};
}

// The field's own text, "Racer", differs from the names the tests store, which shows whether the
// menu kept it or replaced it with the saved name.
json MenuScene() {
    json field = Node(
        "Name", {{{"type", "InputField"}, {"text", "Racer"}, {"textComponent", "/Menu/Name/Text"}}},
        {Label("Text")});
    return {{"objects",
             {Node("Menu",
                   {{{"type", "Canvas"}},
                    {{"type", "MenuManager"},
                     {"playerName", "/Menu/Name"},
                     {"currentLevelText", "/Menu/Current"},
                     {"nextLevelText", "/Menu/Next"},
                     {"levelCount", 2}}},
                   {field, Label("Current"), Label("Next"),
                    Node("Start", {{{"type", "Button"},
                                    {"onClick",
                                     {{{"target", "/Menu"},
                                       {"component", "MenuManager"},
                                       {"method", "StartGame"}}}}}})})}}};
}

class RaceScreensTest : public testing_support::GameFixture {
protected:
    static constexpr int kMenu = 0;
    // Build list: the menu, then two race levels.
    void LoadRace(int buildIndex = kMenu) {
        // The list's order gives the build indices: 0 is the menu, 1 and 2 are the races. Loading
        // the list opens the menu, so a race needs the further LoadNow.
        LoadScenes({MenuScene(), RaceLevelScene(), RaceLevelScene()});
        if (buildIndex != kMenu) {
            engine().scenes.LoadNow(buildIndex);
        }
        // Runs the scene's first frame, so a test begins with frame 1 already done.
        Step();
    }
    engine::InputField& NameField() { return Get<engine::InputField>("/Menu/Name"); }
    bool BoardShown() { return IsShown("/GameUI/LeaderboradPanel"); }
};

TEST_F(RaceScreensTest, CountdownShowsThreeTwoOneGoEachSecondAndReleasesTheRaceAtGo) {
    LoadRace(1);
    struct Moment {
        int frame;
        const char* text;
        engine::Color color;
        bool start;
    };
    const engine::Color white{1, 1, 1, 1}, magenta{1, 0, 1, 1},
        yellow{1, 0.92156863f, 0.015686275f, 1}, green{0, 1, 0, 1};
    // LoadRace has run frame 1, so each step covers only the difference: 0 frames to the first
    // moment, then 58 to reach frame 59.
    int at = 1;
    // At 60 frames a second the text changes near frames 60, 120 and 180. The samples sit one
    // frame to either side, so the exact frame of a change is left open.
    for (Moment m : {Moment{1, "3", white, false}, Moment{59, "3", white, false},
                     Moment{61, "2", magenta, false}, Moment{119, "2", magenta, false},
                     Moment{121, "1", yellow, false}, Moment{179, "1", yellow, false},
                     Moment{181, "GO", green, true}, Moment{209, "GO", green, true}}) {
        Step(m.frame - at);
        at = m.frame;
        SCOPED_TRACE(m.frame);
        EXPECT_EQ(Text("/GameUI/Count"), m.text);
        EXPECT_EQ(Get<engine::TextLabel>("/GameUI/Count").color, m.color);
        EXPECT_EQ(GameManager::instance->start, m.start);
        EXPECT_TRUE(IsShown("/GameUI/Count"));
    }
    Step(2);  // 3.5 s
    EXPECT_FALSE(IsShown("/GameUI/Count"));
}

TEST_F(RaceScreensTest, TheLeaderboardShowsTheLevelPlayedAndTheNextWithTheResultSprite) {
    struct Case {
        bool failed;
        const char* current;
        const char* next;
        const char* sprite;
    };
    // A stored level of 5 means level 4 was just won, since a win has already moved it on, or that
    // level 5 was lost. Hence 4 and 5 after a win, but 5 and 6 after a loss.
    for (Case c : {Case{false, "4", "5", "medal orange"}, Case{true, "5", "6", "medal gray"}}) {
        SCOPED_TRACE(c.failed);
        store().SetInt("Level", 5);
        LoadRace(1);
        // Set after the load, on the new scene's manager, and before OpenLB, which fills in the
        // labels at once without a further frame.
        GameManager::instance->failed = c.failed;
        GameUI::instance->OpenLB();
        EXPECT_TRUE(BoardShown());
        EXPECT_FALSE(IsShown("/GameUI/InGame"));
        EXPECT_EQ(Text("/GameUI/LeaderboradPanel/Current"), c.current);
        EXPECT_EQ(Text("/GameUI/LeaderboradPanel/Next"), c.next);
        EXPECT_EQ(Get<engine::Image>("/GameUI/LeaderboradPanel/Fill").sprite, c.sprite);
    }
}

TEST_F(RaceScreensTest, AfterALossTheForwardButtonReadsAgainWithinAFrameAndReloadsTheScene) {
    LoadRace(1);
    GameManager::instance->failed = true;
    Step(3);  // while the leaderboard is hidden nothing is rewired
    EXPECT_EQ(Text("/GameUI/LeaderboradPanel/NextLevel/Label"), "NEXT");
    EXPECT_TRUE(GameManager::instance->failed);

    GameUI::instance->OpenLB();
    // The rewiring happens in the frame update once the board is visible, and it also clears
    // `failed`, so it runs once per loss.
    Step();
    EXPECT_EQ(Text("/GameUI/LeaderboradPanel/NextLevel/Label"), "Again");
    EXPECT_FALSE(GameManager::instance->failed);
    const engine::BoundEvent& click =
        Get<engine::Button>("/GameUI/LeaderboradPanel/NextLevel").onClick;
    EXPECT_TRUE(click.persistentCalls().empty());  // no longer on to the next level
    EXPECT_EQ(click.listenerCount(), 1u);

    // The build index is 1 before and after, so only a different GameUI instance proves that the
    // scene was reloaded. The old address is for comparison only and must not be dereferenced
    // after the click.
    const GameUI* before = GameUI::instance.Get();
    Click("/GameUI/LeaderboradPanel/NextLevel");
    EXPECT_EQ(scene().buildIndex(), 1);
    EXPECT_NE(GameUI::instance.Get(), before);
    EXPECT_EQ(Text("/GameUI/LeaderboradPanel/NextLevel/Label"), "NEXT");
}

TEST_F(RaceScreensTest, NextGoesToTheFollowingLevelRoundTheCycleAndExitToTheMenu) {
    struct Case {
        int from;
        const char* button;
        int to;
    };
    // With two levels, Next from scene 2 wraps to scene 1, not to the menu at 0.
    for (Case c : {Case{1, "NextLevel", 2}, Case{2, "NextLevel", 1}, Case{2, "Exit", 0}}) {
        SCOPED_TRACE(std::to_string(c.from) + " " + c.button);
        LoadRace(c.from);
        GameUI::instance->OpenLB();
        Click(std::string("/GameUI/LeaderboradPanel/") + c.button);
        EXPECT_EQ(scene().buildIndex(), c.to);
    }
}

// The first load finds no FirstTime mark, so it ignores the stored "Ada" and sets the mark. The
// second load relies on that mark and shows the saved name.
TEST_F(RaceScreensTest, TheMenusFirstRunMarksItAndKeepsTheFieldsOwnText) {
    store().SetString("PlayerName", "Ada");
    LoadRace();
    EXPECT_EQ(store().GetInt("FirstTime"), 1);
    EXPECT_EQ(NameField().text, "Racer");
    EXPECT_EQ(Text("/Menu/Current"), "1");
    EXPECT_EQ(Text("/Menu/Next"), "2");

    store().SetInt("Level", 3);
    LoadRace();
    EXPECT_EQ(NameField().text, "Ada");
    EXPECT_EQ(Text("/Menu/Current"), "3");
    EXPECT_EQ(Text("/Menu/Next"), "4");
}

TEST_F(RaceScreensTest, LevelsAtTheEndsOfTheStoredRangeShowNoWrappedNeighbour) {
    store().SetInt("Level", 2147483647);
    LoadRace();
    EXPECT_EQ(Text("/Menu/Next"), "2147483647");
    LoadRace(1);
    GameManager::instance->failed = true;
    GameUI::instance->OpenLB();
    EXPECT_EQ(Text("/GameUI/LeaderboradPanel/Next"), "2147483647");
    // Written as a subtraction because 2147483648 does not fit in an int, so negating it would not
    // give an int literal.
    store().SetInt("Level", -2147483647 - 1);
    // Switches the board to its win case, where the level shown is the stored one minus 1; the
    // loss case above adds 1 for the next level instead.
    GameManager::instance->failed = false;
    GameUI::instance->OpenLB();
    EXPECT_EQ(Text("/GameUI/LeaderboradPanel/Current"), "-2147483648");
    // One line per capped sum, in order: the menu's next level, the lost board's next level and
    // the won board's current level.
    EXPECT_EQ(Transcript("store"),
              (std::vector<std::string>{
                  "Level stays at 2147483647, the most it can be (+1 not counted)",
                  "Level stays at 2147483647, the most it can be (+1 not counted)",
                  "Level stays at -2147483648, the least it can be (-1 not counted)"}));
}

TEST_F(RaceScreensTest, StartSavesTheNameOrPlayerAndOpensTheSavedLevelsScene) {
    struct Case {
        const char* typed;
        int level;
        const char* saved;
        int scene;
    };
    for (Case c : {Case{"", 1, "Player", 1}, Case{"Ada", 2, "Ada", 2}, Case{"Bo", 3, "Bo", 1}}) {
        SCOPED_TRACE(c.level);
        store().SetInt("Level", c.level);
        LoadRace();
        // Typed after the load, because from the second case on the menu fills the field with the
        // name saved by the case before.
        NameField().text = c.typed;
        Click("/Menu/Start");
        EXPECT_EQ(store().GetString("PlayerName"), c.saved);
        EXPECT_EQ(scene().buildIndex(), c.scene);
    }
}

TEST(LevelSceneTest, LevelsPastTheCycleWrapAndLevelsBelowOneAreLevelOne) {
    struct Case {
        int level, levelCount, scene;
    };
    // Levels count from 1, so 8 of 3 gives (8 - 1) % 3 + 1 = 2. A count of 0 has no cycle to wrap
    // round, and level 5 stays 5.
    for (Case c : {Case{1, 3, 1}, Case{3, 3, 3}, Case{4, 3, 1}, Case{8, 3, 2}, Case{0, 3, 1},
                   Case{-2, 3, 1}, Case{5, 0, 5}})
        EXPECT_EQ(game::LevelScene(c.level, c.levelCount), c.scene)
            << c.level << " of " << c.levelCount;
}

}  // namespace
