/*
 * Checks how GameManager counts mission tasks, raises completion events, steps through timelines
 * and stages the end of a level. SetUp loads the runner scene and then overwrites the manager's
 * mission lists, so the numbers in the tests come from here and not from the scene. The lists
 * share one index, the mission number, and have to be the same length. Effects are read from the
 * progress bar, wallet, store, console and transcripts.
 */
#include <gtest/gtest.h>

#include "engine/ui/Graphic.h"
#include "game/GameFixture.h"
#include "game/economy/UIManager.h"
#include "game/flow/GameManager.h"
#include "game/motion/MoveUpAndDown.h"
#include "game/motion/MoveUpAndDownY.h"

using game::GameManager;
using game::UIManager;

namespace {

class MissionTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        LoadRunner();
        gm = GameManager::instance.Get();
        // Mission 2 has three tasks and no build cost. Mission 3 has two tasks at 5 planks, and
        // mission 5 has one task at 2.
        gm->remainingTasks = {0, 0, 3, 2, 0, 1};
        gm->totalTasks = {0, 0, 3, 2, 0, 1};
        gm->clearedTasks = {0, 0, 0, 0, 0, 0};
        gm->buildCost = {0, 0, 0, 5, 0, 2};
        // The event list must have its six entries before mission 2's can be given a listener.
        gm->OnMissionComplete.resize(6);
        gm->OnMissionComplete[2].AddListener(*gm, [this] { ++missionTwoCompletions; });
    }
    float Fill() { return Get<engine::Image>("/Canvas/HUD/ProgressBar/Fill").fillAmount(); }

    GameManager* gm = nullptr;
    // Counts how often mission 2's event is raised, so a test can tell one completion from two.
    int missionTwoCompletions = 0;
};

TEST_F(MissionTest, PlankMissionCountsOnlyWhenTheWalletCoversTheBuildCost) {
    // One plank short of the cost of 5, so the report is not counted. Below, exactly 5 is enough.
    UIManager::instance->planksTotal = 4;
    gm->HandleMissionProgress(3);
    EXPECT_FALSE(gm->GetMissionStatus());
    EXPECT_EQ(gm->remainingTasks[3], 2);
    UIManager::instance->planksTotal = 5;
    gm->HandleMissionProgress(3);
    EXPECT_TRUE(gm->GetMissionStatus());
    EXPECT_EQ(gm->remainingTasks[3], 1);
    EXPECT_EQ(UIManager::instance->planksTotal, 5);  // laying the planks is the runner's job
}

TEST_F(MissionTest, BoxMissionMovesTheBarAndCompletesOnTheLastTask) {
    // The bar shows cleared tasks over total tasks, here out of three.
    const float expected[] = {1.0f / 3, 2.0f / 3, 1.0f};
    for (int i = 0; i < 3; ++i) {
        gm->HandleMissionProgress(2);
        EXPECT_FLOAT_EQ(Fill(), expected[i]);
    }
    EXPECT_TRUE(ConsoleHas("Remaining tasks in mission: 0"));
    EXPECT_TRUE(ConsoleHas("Mission 2  Complete"));
    EXPECT_EQ(missionTwoCompletions, 1);
    EXPECT_EQ(Transcript("analytics").back(), R"({"event":"game_finished","score":0.0})");
    // A fourth report on a finished mission must not raise the event again or push the cleared
    // count past 3.
    gm->HandleMissionProgress(2);
    EXPECT_EQ(missionTwoCompletions, 1);
    EXPECT_EQ(gm->clearedTasks[2], 3);
}

TEST_F(MissionTest, ReportForAnUnsizedMissionIsAClearError) {
    // The lists end at index 5.
    EXPECT_THROW(gm->HandleMissionProgress(7), std::out_of_range);
}

TEST_F(MissionTest, MissionCompleteHandlerActivatesTheFirstTimeline) {
    engine::SceneObject& timeline = scene().CreateObject("Timeline0");
    // Switched off first, so that being active later can only come from the handler.
    timeline.SetActive(false);
    gm->timelines = {engine::Ref<engine::SceneObject>(timeline)};
    gm->HandleMissionComplete(GameManager::MissionType::MISSION2);
    EXPECT_TRUE(ConsoleHas("Mission MISSION2Completed"));
    EXPECT_EQ(missionTwoCompletions, 1);
    EXPECT_TRUE(timeline.activeSelf());
    // This mission is still logged, but it must not raise mission 2's event.
    gm->HandleMissionComplete(GameManager::MissionType::MISSION7);
    EXPECT_TRUE(ConsoleHas("Mission MISSION7Completed"));
    EXPECT_EQ(missionTwoCompletions, 1);
}

TEST_F(MissionTest, TimelinesAdvanceThenWrapAndTheLevelRises) {
    // High enough that the four calls below stay within the level count and do not take the reload
    // path.
    gm->levelCount = 10;
    gm->enemyCount = std::vector<int>(10, 4);
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject& t = scene().CreateObject("Timeline" + std::to_string(i));
        t.SetActive(false);
        gm->timelines.emplace_back(t);
    }
    gm->killedEnemy = 3;
    for (int call = 0; call < 3; ++call) {
        gm->ActivateTimeline();
        EXPECT_EQ(gm->lastActiveTimelineIndex, call);
        EXPECT_TRUE(gm->timelines[static_cast<size_t>(call)]->activeSelf());
    }
    // The 3 kills are paid out once, not again on each of the three calls, which would give 9.
    EXPECT_EQ(UIManager::instance->coinsTotal, 3);  // the enemies of the first level
    // The index already points to the last of three timelines, so this call wraps to -1 and
    // switches all of them off.
    gm->ActivateTimeline();
    EXPECT_EQ(gm->lastActiveTimelineIndex, -1);
    for (const auto& t : gm->timelines) EXPECT_FALSE(t->activeSelf());
    // Each of the four calls raised the level by one, from 1 to 5.
    EXPECT_EQ(store().GetInt("Level"), 5);
    EXPECT_EQ(store().GetInt("lastActiveTimelineIndex", 99), -1);
    EXPECT_EQ(gm->remainingEnemy, 4);
}

TEST_F(MissionTest, TimelinePastTheLevelCountStoresARandomIndexAndReloads) {
    // With one level in the count, the first call already goes past it.
    gm->levelCount = 1;
    gm->ActivateTimeline();
    // The default of 99 lies outside the accepted range of -1 to 6, so a key that was never
    // written fails the test.
    int stored = store().GetInt("lastActiveTimelineIndex", 99);
    EXPECT_GE(stored, -1);
    EXPECT_LE(stored, 6);
    EXPECT_TRUE(ConsoleHas("Reseted values. now will LOAD scene again!"));
    // The reload shows up in the transcript once a frame has run.
    Step();
    EXPECT_EQ(Transcript("scene").size(), 2u);
    EXPECT_EQ(store().GetInt("Level"), 2);
}

TEST_F(MissionTest, LevelEndingMovesCharacterAndOpensDoors) {
    engine::SceneObject& character = scene().CreateObject("Hero");
    character.transform().SetPosition({1, 30, 0});
    auto& bobbing = character.AddComponent<game::MoveUpAndDown>();
    auto& floating = character.AddComponent<game::MoveUpAndDownY>();
    gm->mainCharacter = character;
    for (int i = 0; i < 3; ++i)
        gm->doors.emplace_back(scene().CreateObject("Door" + std::to_string(i)));
    gm->ActivateLevelEnding();
    engine::Vector3 moved = character.transform().position();
    // The height drops by 28.22 from 30, which leaves 1.78.
    EXPECT_NEAR(moved.y, 30 - 28.22f, 1e-4f);
    EXPECT_NEAR(moved.z, 22.2f, 1e-4f);
    // The first door ends on the left at -3, and the other two on the right at 3.
    EXPECT_FLOAT_EQ(gm->doors[0]->transform().position().x, -3);
    EXPECT_FLOAT_EQ(gm->doors[1]->transform().position().x, 3);
    EXPECT_FLOAT_EQ(gm->doors[2]->transform().position().x, 3);
    // Both motions must be off, or they could go on moving the character away from its end
    // position.
    EXPECT_FALSE(bobbing.enabled());
    EXPECT_FALSE(floating.enabled());
}

}  // namespace
