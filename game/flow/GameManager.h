#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/script/BoundEvent.h"
#include "engine/ui/Graphic.h"
#include "game/flow/MissionType.h"

namespace engine {
class TimedSequence;
class VirtualCamera;
}  // namespace engine

namespace game {

class RankingSystem;

// The scene's game-flow singleton: level number, enemy count, start / win / loss / restart.
class GameManager : public engine::Component {
public:
    using MissionType = game::MissionType;

    static inline engine::Ref<GameManager> instance;

    int level = 0;
    int levelCount = 0;
    int levelCounter = 0;
    std::vector<int> enemyCount;
    int remainingEnemy = 0;
    int killedEnemy = 0;
    engine::Ref<engine::TextLabel3D> levelNo;
    // Named "delete" in scene files; erases the whole store when the scene starts.
    bool deleteAll = false;
    int nextLevelIndex = 0;
    int levelIndex = 0;
    // The race's racers, furthest first (RaceRanking keeps it).
    std::vector<engine::Ref<RankingSystem>> sortArray;
    int pass = 0;
    bool failed = false;
    bool start = false;
    std::string firstPlace, secondPlace, thirdPlace;
    bool isUserCompleteLevel = false;

    // Missions, timelines and the level ending.
    engine::Ref<engine::SceneObject> mainCharacter;
    engine::Ref<engine::SceneObject> mainPoint;
    std::vector<engine::Ref<engine::SceneObject>> prisoners;
    std::vector<engine::Ref<engine::SceneObject>> doors;
    std::vector<engine::Ref<engine::SceneObject>> timelines;
    int lastActiveTimelineIndex = -1;
    std::vector<engine::BoundEvent> OnMissionComplete;
    std::vector<int> remainingTasks;
    std::vector<int> totalTasks;
    std::vector<int> clearedTasks;
    std::vector<int> buildCost;
    bool resourcesSufficient = false;
    engine::Ref<engine::VirtualCamera> vcam;
    bool finishedCamEffect = false;
    float camOffsetY = 0;
    float camDeOffsetY = 0;

    static void Register(engine::Registry& registry);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    int GetEnemyCount() const;
    int GetRemainingEnemyCount() const { return remainingEnemy; }
    int GetLevelNo() const { return level; }
    int GetLevelScene() const { return 0; }
    int DecreaseEnemy();
    void StartGame();
    engine::TimedSequence StartGame(float waitTime);
    void GameOver();
    engine::TimedSequence WaitForGivenTime(float f);
    void WinGame();
    void SetNewLevel();
    void RestartGame();
    // Hiding stops game time; showing it again starts it unless the pause panel is up, so a
    // game paused before or while it was hidden stays paused.
    void OnHideApp(bool isGameShown);

    void HandleMissionProgress(int missionNo);
    bool GetMissionStatus() const { return resourcesSufficient; }
    void HandleMissionComplete(MissionType missionNo);
    void ActivateTimeline();
    void ActivateTimeline(int tl);
    void ResetTimelinesToLastActive();
    void ActivateLevelEnding();
    // The follow camera's framing offset (Y) and its hand-over at the start.
    void OffsetCamera();
    void FixedOffsetCamera(float y);
    void DeOffsetCamera();
    engine::TimedSequence WaitAtStartForCameraEffects(float f);
    engine::TimedSequence WaitAtStartForCameraEffectFinish(float f);

    // Entry of `enemyCount` that belongs to the current level.
    int LevelCycleIndex() const;

private:
    void ShowLevelLabel();
    bool PausePanelShown() const;
};

}  // namespace game
