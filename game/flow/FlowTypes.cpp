#include "engine/reflect/Registry.h"
#include "game/flow/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/Score.h"

namespace game {

void RegisterFlowTypes(engine::Registry& registry) {
    registry.Register<GameManager>("GameManager")
        .Field("level", &GameManager::level)
        .Field("levelCount", &GameManager::levelCount)
        .Field("levelCounter", &GameManager::levelCounter)
        .Field("enemyCount", &GameManager::enemyCount)
        .Field("remainingEnemy", &GameManager::remainingEnemy)
        .Field("killedEnemy", &GameManager::killedEnemy)
        .Field("levelNo", &GameManager::levelNo)
        .Field("delete", &GameManager::deleteAll)
        .Field("nextLevelIndex", &GameManager::nextLevelIndex)
        .Field("levelIndex", &GameManager::levelIndex)
        .Field("pass", &GameManager::pass)
        .Field("failed", &GameManager::failed)
        .Field("start", &GameManager::start)
        .Field("firstPlace", &GameManager::firstPlace)
        .Field("secondPlace", &GameManager::secondPlace)
        .Field("thirdPlace", &GameManager::thirdPlace)
        .Field("isUserCompleteLevel", &GameManager::isUserCompleteLevel)
        .Method("StartGame", static_cast<void (GameManager::*)()>(&GameManager::StartGame))
        .Method("StartGame", static_cast<engine::TimedSequence (GameManager::*)(float)>(&GameManager::StartGame))
        .Method("GameOver", &GameManager::GameOver)
        .Method("WaitForGivenTime", &GameManager::WaitForGivenTime)
        .Method("WinGame", &GameManager::WinGame)
        .Method("SetNewLevel", &GameManager::SetNewLevel)
        .Method("RestartGame", &GameManager::RestartGame)
        .Method("DecreaseEnemy", &GameManager::DecreaseEnemy)
        .Method("OnHideApp", &GameManager::OnHideApp);
    registry.Register<AudioManager>("AudioManager")
        .Field("levelMusic", &AudioManager::levelMusic)
        .Field("gameOverMusic", &AudioManager::gameOverMusic)
        .Field("winMusic", &AudioManager::winMusic)
        .Field("music", &AudioManager::music)
        .Field("sfx", &AudioManager::sfx)
        .Field("levelMusicToPlay", &AudioManager::levelMusicToPlay)
        .Method("PlaySFX", &AudioManager::PlaySFX)
        .Method("PlayMusic", &AudioManager::PlayMusic)
        .Method("PlayGameOver", &AudioManager::PlayGameOver)
        .Method("PlayLevelWin", &AudioManager::PlayLevelWin);
    registry.Register<Score>("Score")
        .Field("oldScore", &Score::oldScore)
        .Field("score", &Score::score)
        .Field("highScore", &Score::highScore)
        .Field("winScore", &Score::winScore)
        .Field("coinText", &Score::coinText)
        .Field("highScoreUI", &Score::highScoreUI)
        .Field("testText", &Score::testText)
        .Method("SaveScore", &Score::SaveScore);
}

}  // namespace game
