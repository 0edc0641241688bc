#include "engine/reflect/Registry.h"
#include "game/runner/Collectible.h"
#include "game/runner/Collector.h"
#include "game/runner/Player.h"
#include "game/runner/RunnerMover.h"

namespace game {

namespace {

// Methods that take a collectible or a transform, and the GetChildCount query, are for code.
void RegisterPlayer(engine::Registry& registry) {
    registry.Register<Player>("Player")
        .Field("state", &Player::state)
        .Field("turnSpeed", &Player::turnSpeed)
        .Field("anim", &Player::anim)
        .Field("m_Body", &Player::m_Body)
        .Field("m_Movement", &Player::m_Movement)
        .Field("m_Rotation", &Player::m_Rotation)
        .Field("move", &Player::move)
        .Field("playerVelocity", &Player::playerVelocity)
        .Field("groundedPlayer", &Player::groundedPlayer)
        .Field("playerSpeed", &Player::playerSpeed)
        .Field("jumpHeight", &Player::jumpHeight)
        .Field("gravityValue", &Player::gravityValue)
        .Field("playerWin", &Player::playerWin)
        .Field("levelFailed", &Player::levelFailed)
        .Field("levelFinished", &Player::levelFinished)
        .Field("levelStarted", &Player::levelStarted)
        .Field("m_AudioSource", &Player::m_AudioSource)
        .Field("m_AudioSourceAttack", &Player::m_AudioSourceAttack)
        .Field("m_AudioSourceHit", &Player::m_AudioSourceHit)
        .Field("sceneControl", &Player::sceneControl)
        .Field("helicopter", &Player::helicopter)
        .Field("scoreUp", &Player::scoreUp)
        .Field("damage", &Player::damage)
        .Field("PlayerWin", &Player::PlayerWin)
        .Field("scoreParticles", &Player::scoreParticles)
        .Field("currentScoreUI", &Player::currentScoreUI)
        .Field("rescueText", &Player::rescueText)
        .Field("coins", &Player::coins)
        .Field("RescuedPrisoners", &Player::RescuedPrisoners)
        .Field("splatteredBlood", &Player::splatteredBlood)
        .Field("isWalking", &Player::isWalking)
        .Field("isIdle", &Player::isIdle)
        .Field("isAttacking", &Player::isAttacking)
        .Field("hitEnemy", &Player::hitEnemy)
        .Field("killedEnemy", &Player::killedEnemy)
        .Field("joystick", &Player::joystick)
        .Field("virtualCamera", &Player::virtualCamera)
        .Field("shakeTimer", &Player::shakeTimer)
        .Field("died", &Player::died)
        .Field("hit", &Player::hit)
        .Field("hitCount", &Player::hitCount)
        .Field("invincibleLength", &Player::invincibleLength)
        .Field("invincCounter", &Player::invincCounter)
        .Field("playerModel", &Player::playerModel)
        .Field("crate", &Player::crate)
        .Field("go", &Player::go)
        .Field("offset", &Player::offset)
        .Field("temp", &Player::temp)
        .Field("textHit", &Player::textHit)
        .Field("old", &Player::old)
        .Field("JogBox", &Player::JogBox)
        .Field("jointPoint", &Player::jointPoint)
        .Field("missionNo", &Player::missionNo)
        .Field("attachedObject", &Player::attachedObject)
        .Field("collectedAmount", &Player::collectedAmount)
        .Field("banknoteUI", &Player::banknoteUI)
        .Field("plankUI", &Player::plankUI)
        .Field("jewelUI", &Player::jewelUI)
        .Field("panelB", &Player::panelB)
        .Field("panelP", &Player::panelP)
        .Field("panelJ", &Player::panelJ)
        .Field("panel", &Player::panel)
        .Field("operatableObject", &Player::operatableObject)
        .Field("objectSpeed", &Player::objectSpeed)
        .Method("ChangePlayerState", &Player::ChangePlayerState)
        .Method("ChangePlayerStateToDie", &Player::ChangePlayerStateToDie)
        .Method("ChangePlayerStateToRun", &Player::ChangePlayerStateToRun)
        .Method("DisableAttacking", &Player::DisableAttacking)
        .Method("FinishAttack", &Player::FinishAttack)
        .Method("WaitForGivenTime", &Player::WaitForGivenTime)
        .Method("WaitAndLoad", &Player::WaitAndLoad)
        .Method("DieCameraAnimation", &Player::DieCameraAnimation)
        .Method("HandleHit", &Player::HandleHit)
        .Method("Clap", &Player::Clap)
        .Method("HandleDeStacking", &Player::HandleDeStacking)
        .Method("RegisterToSpawnedObjects", &Player::RegisterToSpawnedObjects);
}

}  // namespace

void RegisterRunnerTypes(engine::Registry& registry) {
    RegisterPlayer(registry);
    registry.Register<Collectible>("Collectible").Field("textobj", &Collectible::textobj);
    registry.Register<Collector>("Collector")
        .Field("_text", &Collector::_text)
        .Field("_gatherables", &Collector::_gatherables)
        .Field("OnCompleteEvent", &Collector::OnCompleteEvent)
        .Field("OnPickedUpFirstEvent", &Collector::OnPickedUpFirstEvent)
        .Field("_collectiblesRemaining", &Collector::_collectiblesRemaining)
        .Method("UpdateText", &Collector::UpdateText)
        .Method("AutoFillCollectibles", &Collector::AutoFillCollectibles);
    registry.Register<RunnerMover>("RunnerMover")
        .Field("playerSpeed", &RunnerMover::playerSpeed)
        .Field("turnSpeed", &RunnerMover::turnSpeed)
        .Field("dragScale", &RunnerMover::dragScale)
        .Field("trackHalfWidth", &RunnerMover::trackHalfWidth);
}

}  // namespace game
