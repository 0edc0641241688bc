#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/script/TimedSequence.h"
#include "engine/ui/Graphic.h"

namespace game {

// The scene's game-flow singleton: level number, enemy count, start / win / loss / restart.
class GameManager : public engine::Component {
public:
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
    int pass = 0;
    bool failed = false;
    bool start = false;
    std::string firstPlace, secondPlace, thirdPlace;
    bool isUserCompleteLevel = false;

    void Awake() override;
    void Start() override;
    void Update() override;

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
    void OnHideApp(bool isGameShown);

    // Entry of `enemyCount` that belongs to the current level.
    int LevelCycleIndex() const;

private:
    void ShowLevelLabel();
};

}  // namespace game
