/*
 * Runs a level from start to win, loss or restart. Start takes the level number from the store and
 * the enemy count from that number; kills and task reports then move the progress bar until the
 * last one sets off the win state or the mission's event. A new level is stored under "Level"
 * before a scene is loaded, because the next GameManager reads it back from there. The UI, player
 * and score objects are reached through their static instances, which must be set before these
 * methods are called.
 */
#include "game/flow/GameManager.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/camera/VirtualCamera.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"
#include "engine/script/TimedSequence.h"
#include "game/economy/MainMenu.h"
#include "game/economy/UIManager.h"
#include "game/flow/RankingSystem.h"
#include "game/flow/SavedCount.h"
#include "game/flow/Score.h"
#include "game/motion/MoveUpAndDown.h"
#include "game/motion/MoveUpAndDownY.h"
#include "game/runner/Player.h"
#include "game/shooter/PlayerController.h"
#include "game/shooter/PrisonerController.h"

namespace game {

namespace {
constexpr float kWinDisplayDelay = 2;
}  // namespace

// The level number, the enemies left and killed, the timeline index and the mission and
// camera results are the run's own: state, not scene fields.
void GameManager::Register(engine::Registry& registry) {
    // StartGame and ActivateTimeline are overloaded, so a cast has to pick the member for each
    // entry; the bare name would be ambiguous.
    registry.Register<GameManager>("GameManager")
        .State("level", &GameManager::level)
        .Field("levelCount", &GameManager::levelCount)
        .State("levelCounter", &GameManager::levelCounter)
        .Field("enemyCount", &GameManager::enemyCount)
        .State("remainingEnemy", &GameManager::remainingEnemy)
        .State("killedEnemy", &GameManager::killedEnemy)
        .Field("levelNo", &GameManager::levelNo)
        .StaticState("instance", &GameManager::instance)
        .Field("delete", &GameManager::deleteAll)
        .Field("nextLevelIndex", &GameManager::nextLevelIndex)
        .State("levelIndex", &GameManager::levelIndex)
        .State("sortArray", &GameManager::sortArray)
        .Field("pass", &GameManager::pass)
        .Field("failed", &GameManager::failed)
        .Field("start", &GameManager::start)
        .Field("firstPlace", &GameManager::firstPlace)
        .Field("secondPlace", &GameManager::secondPlace)
        .Field("thirdPlace", &GameManager::thirdPlace)
        .Field("mainCharacter", &GameManager::mainCharacter)
        .Field("mainPoint", &GameManager::mainPoint)
        .Field("prisoners", &GameManager::prisoners)
        .Field("doors", &GameManager::doors)
        .Field("timelines", &GameManager::timelines)
        .State("lastActiveTimelineIndex", &GameManager::lastActiveTimelineIndex)
        .Field("OnMissionComplete", &GameManager::OnMissionComplete)
        .Field("remainingTasks", &GameManager::remainingTasks)
        .Field("totalTasks", &GameManager::totalTasks)
        .Field("clearedTasks", &GameManager::clearedTasks)
        .Field("buildCost", &GameManager::buildCost)
        .State("resourcesSufficient", &GameManager::resourcesSufficient)
        .Field("vcam", &GameManager::vcam)
        .State("finishedCamEffect", &GameManager::finishedCamEffect)
        .Field("camOffsetY", &GameManager::camOffsetY)
        .Field("camDeOffsetY", &GameManager::camDeOffsetY)
        .State("isUserCompleteLevel", &GameManager::isUserCompleteLevel)
        .Method("StartGame", static_cast<void (GameManager::*)()>(&GameManager::StartGame))
        .Method("StartGame",
                static_cast<engine::TimedSequence (GameManager::*)(float)>(&GameManager::StartGame))
        .Method("GameOver", &GameManager::GameOver)
        .Method("WaitForGivenTime", &GameManager::WaitForGivenTime)
        .Method("WinGame", &GameManager::WinGame)
        .Method("SetNewLevel", &GameManager::SetNewLevel)
        .Method("RestartGame", &GameManager::RestartGame)
        .Method("DecreaseEnemy", &GameManager::DecreaseEnemy)
        .Method("OnHideApp", &GameManager::OnHideApp)
        .Method("HandleMissionProgress", &GameManager::HandleMissionProgress)
        .Method("HandleMissionComplete", &GameManager::HandleMissionComplete)
        .Method("ActivateTimeline",
                static_cast<void (GameManager::*)()>(&GameManager::ActivateTimeline))
        .Method("ActivateTimeline",
                static_cast<void (GameManager::*)(int)>(&GameManager::ActivateTimeline))
        .Method("ResetTimelinesToLastActive", &GameManager::ResetTimelinesToLastActive)
        .Method("ActivateLevelEnding", &GameManager::ActivateLevelEnding)
        .Method("OffsetCamera", &GameManager::OffsetCamera)
        .Method("FixedOffsetCamera", &GameManager::FixedOffsetCamera)
        .Method("DeOffsetCamera", &GameManager::DeOffsetCamera)
        .Method("WaitAtStartForCameraEffects", &GameManager::WaitAtStartForCameraEffects)
        .Method("WaitAtStartForCameraEffectFinish", &GameManager::WaitAtStartForCameraEffectFinish);
}

void GameManager::Awake() {
    // Only the object that holds the instance goes on to set up its state.
    if (!engine::ClaimSingleton(instance, *this)) return;
    killedEnemy = 0;
}

void GameManager::OnDestroy() {
    if (instance.Get() != this) return;  // a second one removing itself
    // The clock is the engine's: a level left paused would start the next one frozen. While the
    // app is hidden it stays stopped; the next level's GameManager starts it when the app shows.
    if (engine().appShown) engine().time.timeScale = 1;
}

void GameManager::Start() {
    // This has to come before the level is read: with the store erased, GetInt falls back to 0 and
    // play begins at level 1.
    if (deleteAll) engine().store.DeleteAll();
    level = engine().store.GetInt("Level", 0);
    // A missing, zero or negative level becomes 1, which keeps the index level - 1 from going
    // below zero.
    if (level <= 0) level = 1;
    engine().analytics.GameStarted(std::nullopt);
    // Needs the level set above, since the count is looked up by it.
    remainingEnemy = GetEnemyCount();
    ShowLevelLabel();
}

void GameManager::Update() {
    // Starts the scene afresh without storing anything, so the level comes back as last saved.
    if (engine().input.GetKeyDown("R"))
        engine().scenes.LoadScene(engine().scenes.ActiveBuildIndex());
}

int GameManager::LevelCycleIndex() const {
    // Levels past the last one go round again: with a levelCount of 5, level 5 gives index 4,
    // level 6 gives 0 and level 7 gives 1. A levelCount below 1 turns the wrapping off, which also
    // avoids a modulo by zero.
    if (levelCount >= 1 && level > levelCount) return (level - 1) % levelCount;
    return level - 1;
}

int GameManager::GetEnemyCount() const {
    int index = LevelCycleIndex();
    // The list may be shorter than levelCount, so the index is checked here. With two entries and
    // a levelCount of 3, level 3 needs entry 2 and throws, with the numbers in the message.
    if (index < 0 || index >= static_cast<int>(enemyCount.size()))
        throw std::out_of_range(fmt::format("enemyCount has {} entries; level {} needs entry {}",
                                            enemyCount.size(), level, index));
    return enemyCount[static_cast<size_t>(index)];
}

int GameManager::DecreaseEnemy() {
    // Extra reports after the last enemy stop here, so neither count moves and the win below is
    // set off once per count.
    if (remainingEnemy <= 0) return remainingEnemy;
    --remainingEnemy;
    ++killedEnemy;
    // The bar takes a fraction: 3 killed of 4 gives 0.75. Without the casts the integer division
    // would give 0 until the last kill.
    UIManager::instance->IncreaseInGameProgressBar(static_cast<float>(killedEnemy) /
                                                   static_cast<float>(GetEnemyCount()));
    if (remainingEnemy == 0) PlayerController::instance->ChangePlayerStateToWin();
    return remainingEnemy;
}

void GameManager::StartGame() {
    UIManager::instance->ResetViewsToStart();
    Player::instance->levelStarted = true;
}

engine::TimedSequence GameManager::StartGame(float waitTime) {
    UIManager::instance->ResetViewsToStart();
    co_await engine::Seconds{waitTime};
}

void GameManager::GameOver() {
    // RestartGame reads this flag to choose between the same level and the next.
    Player::instance->levelFailed = true;
    UIManager::instance->ResetViewsToLose();
}

// Always two seconds: the argument is the callers' and goes unread.
engine::TimedSequence GameManager::WaitForGivenTime(float /*f*/) {
    co_await engine::Seconds{kWinDisplayDelay};
    UIManager::instance->ResetViewsToWin();
}

void GameManager::WinGame() {
    Score::instance->SaveScore();
    // Goes through the instance, so the level moves on in the object that holds the singleton,
    // whichever one was called.
    instance->SetNewLevel();
}

void GameManager::SetNewLevel() {
    level = AddToCount(*this, "Level", level, 1);
    engine().store.SetInt("Level", level);
    ShowLevelLabel();
    UIManager::instance->SetNewLevelUI(level);
}

void GameManager::RestartGame() {
    UIManager& ui = *UIManager::instance;
    // After a loss the level number stays as it is and the active scene is loaded again; otherwise
    // the code below moves on to the next level.
    if (Player::instance->levelFailed) {
        engine().store.SetInt("Level", level);
        engine().analytics.GameFinished(static_cast<float>(ui.coinsTotal));
        engine().scenes.LoadScene(engine().scenes.ActiveBuildIndex());
        return;
    }
    level = AddToCount(*this, "Level", level, 1);
    // Stored before the load at the end, because the next scene's GameManager takes its level from
    // the store.
    engine().store.SetInt("Level", level);
    ui.IncreaseInGameProgressBar(0);
    ui.SetNewLevelUI(level);
    ui.AddCoinsToInGameView(1);
    ui.SaveCoins();
    // The total is read after the coin has been added and saved.
    engine().analytics.GameFinished(static_cast<float>(ui.coinsTotal));
    engine().scenes.LoadScene(GetLevelScene());
}

void GameManager::OnHideApp(bool isGameShown) {
    // Buttons may be pressed while the app is hidden: the panel tells what the player left.
    engine().time.timeScale = isGameShown && !PausePanelShown() ? 1.0f : 0.0f;
}

bool GameManager::PausePanelShown() const {
    for (const MainMenu* menu : scene().EnabledComponents<MainMenu>())
        if (menu->PauseScreenShown()) return true;
    return false;
}

namespace {
// Task arrays are indexed by mission number; a report for a mission the scene did not
// size them for is a scene fault, named clearly.
int& TaskEntry(std::vector<int>& tasks, int missionNo, const char* name) {
    if (missionNo < 0 || missionNo >= static_cast<int>(tasks.size()))
        throw std::out_of_range(fmt::format("{} has no entry for mission {}", name, missionNo));
    // Returned by reference, so that the caller's counting changes the array itself.
    return tasks[static_cast<size_t>(missionNo)];
}
}  // namespace

void GameManager::HandleMissionProgress(int missionNo) {
    // Missions 3 and 5 are the ones that cost planks. With a cost of 10, 9 planks refuse the
    // report and leave the task counts alone, while 10 are enough. The planks are compared here,
    // not spent, and other missions need no buildCost entry. GetMissionStatus hands out the
    // result.
    if ((missionNo == 3 || missionNo == 5) &&
        UIManager::instance->planksTotal < TaskEntry(buildCost, missionNo, "buildCost")) {
        resourcesSufficient = false;
        return;
    }
    resourcesSufficient = true;
    int& remaining = TaskEntry(remainingTasks, missionNo, "remainingTasks");
    // A mission already at zero ignores further reports, so its completion event is not raised
    // again.
    if (remaining <= 0) return;
    --remaining;
    int& cleared = TaskEntry(clearedTasks, missionNo, "clearedTasks");
    ++cleared;
    // With 4 tasks in total, the first report gives 1 / 4 = 0.25.
    UIManager::instance->IncreaseInGameProgressBar(
        static_cast<float>(cleared) /
        static_cast<float>(TaskEntry(totalTasks, missionNo, "totalTasks")));
    Log("Remaining tasks in mission: " + std::to_string(remaining));
    if (remaining == 0) {
        // A mission without an event is allowed: it still counts down and reports to analytics.
        // The number cannot be negative here, as TaskEntry has already checked it.
        if (missionNo < static_cast<int>(OnMissionComplete.size()))
            OnMissionComplete[static_cast<size_t>(missionNo)].Invoke();
        Log("Mission " + std::to_string(missionNo) + "  Complete");
        engine().analytics.GameFinished(static_cast<float>(UIManager::instance->coinsTotal));
    }
}

void GameManager::HandleMissionComplete(MissionType missionNo) {
    Log("Mission " + engine::EnumName(missionNo) + "Completed");
    // Missions 2 and 3 are the two that act here, switching on timelines 0 and 1; the others are
    // just logged. Here at() makes the event a must: a list too short for it throws, unlike in
    // HandleMissionProgress.
    if (missionNo == MissionType::MISSION2) {
        OnMissionComplete.at(2).Invoke();
        ActivateTimeline(0);
    } else if (missionNo == MissionType::MISSION3) {
        OnMissionComplete.at(3).Invoke();
        ActivateTimeline(1);
    }
}

void GameManager::ActivateTimeline() {
    // The index starts at -1, so the first call switches on entry 0. With three timelines the
    // fourth call reaches 3, which is past the end: all are switched off and the index returns to
    // -1. Earlier timelines stay on until then, unless ResetTimelinesToLastActive is called.
    ++lastActiveTimelineIndex;
    if (lastActiveTimelineIndex < static_cast<int>(timelines.size())) {
        timelines[static_cast<size_t>(lastActiveTimelineIndex)]->SetActive(true);
    } else {
        lastActiveTimelineIndex = -1;
        for (const auto& timeline : timelines) timeline->SetActive(false);
    }
    level = AddToCount(*this, "Level", level, 1);
    auto& store = engine().store;
    store.SetInt("Level", level);
    // Past the last level the scene is loaded again, and its Start works out the enemy count with
    // the wrapped index. Up to that point play goes on in this scene, so the count is set here.
    if (level > levelCount) {
        store.SetInt("lastActiveTimelineIndex", engine().random.Range(-1, 7));
        Log("Reseted values. now will LOAD scene again!");
        engine().scenes.LoadScene(engine().scenes.ActiveBuildIndex());
    } else {
        store.SetInt("lastActiveTimelineIndex", lastActiveTimelineIndex);
        // No wrapping is needed, as level is at most levelCount here: level 2 takes entry 1, as
        // LevelCycleIndex would.
        remainingEnemy = enemyCount.at(static_cast<size_t>(level - 1));
    }
    UIManager& ui = *UIManager::instance;
    ui.IncreaseInGameProgressBar(0);
    ui.SetNewLevelUI(level);
    // The kills are passed on as coins before the counter is cleared; cleared first, they would
    // add nothing. From zero, DecreaseEnemy then measures the next level's progress afresh.
    ui.AddCoinsToInGameView(killedEnemy);
    killedEnemy = 0;
}

void GameManager::ActivateTimeline(int tl) {
    // Leaves lastActiveTimelineIndex and the level alone, unlike the overload without an argument.
    timelines.at(static_cast<size_t>(tl))->SetActive(true);
}

void GameManager::ResetTimelinesToLastActive() {
    // With no timeline active yet (-1), the timelines keep the state they have.
    if (lastActiveTimelineIndex < 0 ||
        lastActiveTimelineIndex >= static_cast<int>(timelines.size()))
        return;
    // With index 1 of three, entry 1 is switched on and entries 0 and 2 off.
    for (size_t i = 0; i < timelines.size(); ++i)
        timelines[i]->SetActive(static_cast<int>(i) == lastActiveTimelineIndex);
}

void GameManager::ActivateLevelEnding() {
    engine::Transform& character = mainCharacter->transform();
    // The shifts here and for the doors are relative to where things stand, so a second call would
    // move them all again.
    character.SetPosition(character.position() + engine::Vector3(0, -28.22f, 22.2f));
    mainCharacter->RequireComponent<MoveUpAndDown>().SetEnabled(false);
    mainCharacter->RequireComponent<MoveUpAndDownY>().SetEnabled(false);
    for (size_t i = 0; i < doors.size(); ++i) {
        engine::Transform& door = doors[i]->transform();
        // The first door moves 3 down the X axis and any other 3 up it, so a pair parts.
        door.SetPosition(door.position() + engine::Vector3(i == 0 ? -3.0f : 3.0f, 0, 0));
    }
    for (const auto& prisoner : prisoners)
        prisoner->RequireComponent<PrisonerController>().ChangeDestination(*mainPoint);
}

void GameManager::ShowLevelLabel() {
    levelNo->text = "LEVEL " + std::to_string(level);
}
namespace {
// The rig's framing is its follow offset; only its Y is shifted.
void SetFramingOffsetY(engine::VirtualCamera& vcam, float y) {
    vcam.gameObject().RequireComponent<engine::VirtualCamera>().followOffset.y = y;
}
}  // namespace

void GameManager::OffsetCamera() {
    SetFramingOffsetY(*vcam, camOffsetY);
}

void GameManager::FixedOffsetCamera(float y) {
    SetFramingOffsetY(*vcam, y);
}

void GameManager::DeOffsetCamera() {
    SetFramingOffsetY(*vcam, camDeOffsetY);
}

engine::TimedSequence GameManager::WaitAtStartForCameraEffects(float f) {
    co_await engine::Seconds{f};
    Log("Got Camera, lets try switching");
    // The flag follows the wait and the priority change, so code that sees it true knows the
    // hand-over has been made.
    vcam->priority = 0;
    finishedCamEffect = true;
}

engine::TimedSequence GameManager::WaitAtStartForCameraEffectFinish(float f) {
    // The camera is raised for the length of the wait and then given camDeOffsetY. An offset set
    // by another call in the meantime is overwritten at the end.
    SetFramingOffsetY(*vcam, 10);
    co_await engine::Seconds{f};
    Log("Got Camera effects, lets try deoffsetting back!");
    DeOffsetCamera();
}

}  // namespace game
