#include "engine/reflect/Registry.h"
#include "game/flow/AudioManager.h"
#include "game/flow/FXManager.h"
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
        .Field("mainCharacter", &GameManager::mainCharacter)
        .Field("mainPoint", &GameManager::mainPoint)
        .Field("prisoners", &GameManager::prisoners)
        .Field("doors", &GameManager::doors)
        .Field("timelines", &GameManager::timelines)
        .Field("lastActiveTimelineIndex", &GameManager::lastActiveTimelineIndex)
        .Field("OnMissionComplete", &GameManager::OnMissionComplete)
        .Field("remainingTasks", &GameManager::remainingTasks)
        .Field("totalTasks", &GameManager::totalTasks)
        .Field("clearedTasks", &GameManager::clearedTasks)
        .Field("buildCost", &GameManager::buildCost)
        .Field("resourcesSufficient", &GameManager::resourcesSufficient)
        .Field("finishedCamEffect", &GameManager::finishedCamEffect)
        .Method("StartGame", static_cast<void (GameManager::*)()>(&GameManager::StartGame))
        .Method("StartGame", static_cast<engine::TimedSequence (GameManager::*)(float)>(&GameManager::StartGame))
        .Method("GameOver", &GameManager::GameOver)
        .Method("WaitForGivenTime", &GameManager::WaitForGivenTime)
        .Method("WinGame", &GameManager::WinGame)
        .Method("SetNewLevel", &GameManager::SetNewLevel)
        .Method("RestartGame", &GameManager::RestartGame)
        .Method("DecreaseEnemy", &GameManager::DecreaseEnemy)
        .Method("OnHideApp", &GameManager::OnHideApp)
        .Method("HandleMissionProgress", &GameManager::HandleMissionProgress)
        .Method("HandleMissionComplete", &GameManager::HandleMissionComplete)
        .Method("ActivateTimeline", static_cast<void (GameManager::*)()>(&GameManager::ActivateTimeline))
        .Method("ActivateTimeline", static_cast<void (GameManager::*)(int)>(&GameManager::ActivateTimeline))
        .Method("ResetTimelinesToLastActive", &GameManager::ResetTimelinesToLastActive)
        .Method("ActivateLevelEnding", &GameManager::ActivateLevelEnding);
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
    // ShowFloatingText takes two arguments, more than a scene binding can give.
    registry.Register<Score>("Score")
        .Field("oldScore", &Score::oldScore)
        .Field("score", &Score::score)
        .Field("highScore", &Score::highScore)
        .Field("winScore", &Score::winScore)
        .Field("coinText", &Score::coinText)
        .Field("highScoreUI", &Score::highScoreUI)
        .Field("testText", &Score::testText)
        .Field("floatingText", &Score::floatingText)
        .Method("ShowBonusText", &Score::ShowBonusText)
        .Method("SaveScore", &Score::SaveScore)
        .Method("AddScore", &Score::AddScore)
        .Method("DecrementScore", &Score::DecrementScore)
        .Method("MultiplyScore", &Score::MultiplyScore);
    // HandleFeedbackParticles takes a collectible, so it is reached through OnPickup only.
    registry.Register<FXManager>("FXManager")
        .Field("scoreParticles", &FXManager::scoreParticles)
        .Field("triggerParticles", &FXManager::triggerParticles)
        .Method("HandleHitFeedbackParticles", &FXManager::HandleHitFeedbackParticles)
        .Method("HandleTriggerFeedbackParticles", &FXManager::HandleTriggerFeedbackParticles)
        .Method("HandleTriggerFeedbackParticlesByOrder",
                &FXManager::HandleTriggerFeedbackParticlesByOrder)
        .Method("HandleTriggerFailParticles", &FXManager::HandleTriggerFailParticles);
}

}  // namespace game
