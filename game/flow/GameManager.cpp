#include "game/flow/GameManager.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/Singleton.h"
#include "game/economy/UIManager.h"
#include "game/flow/Score.h"
#include "game/runner/Player.h"
#include "game/shooter/PlayerController.h"

namespace game {

void GameManager::Awake() {
    if (!engine::ClaimSingleton(instance, *this)) return;
    killedEnemy = 0;
}

void GameManager::Start() {
    if (deleteAll) engine().store.DeleteAll();
    level = engine().store.GetInt("Level", 0);
    if (level <= 0) level = 1;
    engine().analytics.GameStarted(std::nullopt);
    remainingEnemy = GetEnemyCount();
    ShowLevelLabel();
}

void GameManager::Update() {
    if (engine().input.GetKeyDown("R")) engine().scenes.LoadScene(engine().scenes.ActiveBuildIndex());
}

int GameManager::LevelCycleIndex() const {
    if (levelCount >= 1 && level > levelCount) return (level - 1) % levelCount;
    return level - 1;
}

int GameManager::GetEnemyCount() const {
    int index = LevelCycleIndex();
    if (index < 0 || index >= static_cast<int>(enemyCount.size()))
        throw std::out_of_range(fmt::format("enemyCount has {} entries; level {} needs entry {}",
                                            enemyCount.size(), level, index));
    return enemyCount[static_cast<size_t>(index)];
}

int GameManager::DecreaseEnemy() {
    if (remainingEnemy <= 0) return remainingEnemy;
    --remainingEnemy;
    ++killedEnemy;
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
    Player::instance->levelFailed = true;
    UIManager::instance->ResetViewsToLose();
}

engine::TimedSequence GameManager::WaitForGivenTime(float f) {
    co_await engine::Seconds{f};
    UIManager::instance->ResetViewsToWin();
}

void GameManager::WinGame() {
    Score::instance->SaveScore();
    instance->SetNewLevel();
}

void GameManager::SetNewLevel() {
    ++level;
    engine().store.SetInt("Level", level);
    ShowLevelLabel();
    UIManager::instance->SetNewLevelUI(level);
}

void GameManager::RestartGame() {
    UIManager& ui = *UIManager::instance;
    if (Player::instance->levelFailed) {
        engine().store.SetInt("Level", level);
        engine().analytics.GameFinished(static_cast<float>(ui.coinsTotal));
        engine().scenes.LoadScene(engine().scenes.ActiveBuildIndex());
        return;
    }
    ++level;
    engine().store.SetInt("Level", level);
    ui.IncreaseInGameProgressBar(0);
    ui.SetNewLevelUI(level);
    ui.AddCoinsToInGameView(1);
    ui.SaveCoins();
    engine().analytics.GameFinished(static_cast<float>(ui.coinsTotal));
    engine().scenes.LoadScene(GetLevelScene());
}

void GameManager::OnHideApp(bool isGameShown) { engine().time.timeScale = isGameShown ? 1.0f : 0.0f; }

void GameManager::ShowLevelLabel() { levelNo->text = "LEVEL " + std::to_string(level); }

}  // namespace game
