/*
 * Enters the shooter's component classes into the registry. Each class describes its own name,
 * fields, methods and load checks in a static Register, and the function here only calls them one
 * after another with the same registry. The calls are written out by hand, so a new component
 * class needs both its header and its line here.
 */
#include "game/shooter/AllyController.h"
#include "game/shooter/BotController.h"
#include "game/shooter/BotEnemyController.h"
#include "game/shooter/BulletController.h"
#include "game/shooter/Controller.h"
#include "game/shooter/DialogueTrigger.h"
#include "game/shooter/EnemyBall.h"
#include "game/shooter/EnemyController.h"
#include "game/shooter/Fireball.h"
#include "game/shooter/Fireball4Dir.h"
#include "game/shooter/FourWayEmitter.h"
#include "game/shooter/GameEnding.h"
#include "game/shooter/HelicopterController.h"
#include "game/shooter/HurtPlayerByFireBall.h"
#include "game/shooter/JoyButton.h"
#include "game/shooter/LaserPlayerDetection.h"
#include "game/shooter/LaserSwitchDeactivation.h"
#include "game/shooter/Observer.h"
#include "game/shooter/PlayerController.h"
#include "game/shooter/PlayerController2.h"
#include "game/shooter/PrisonerController.h"
#include "game/shooter/ProjectileLauncher.h"
#include "game/shooter/SpawnBotEnemy.h"
#include "game/shooter/SpawnManager.h"
#include "game/shooter/SpawnManagerTimed.h"
#include "game/shooter/WaypointPatrol.h"

namespace game {

// The calls share no state but the registry, and no result is checked between them. Because each
// class is named outright, the linker also keeps its code when the game is built from static
// libraries.
void RegisterShooterTypes(engine::Registry& registry) {
    PlayerController::Register(registry);
    BulletController::Register(registry);
    ProjectileLauncher::Register(registry);
    JoyButton::Register(registry);
    EnemyController::Register(registry);
    BotController::Register(registry);
    BotEnemyController::Register(registry);
    AllyController::Register(registry);
    PrisonerController::Register(registry);
    WaypointPatrol::Register(registry);
    Fireball::Register(registry);
    FourWayEmitter::Register(registry);
    Fireball4Dir::Register(registry);
    // SpawnBotEnemy names FourWayEmitter as its base when it registers, so FourWayEmitter's own
    // call stays above this one.
    SpawnBotEnemy::Register(registry);
    SpawnManagerTimed::Register(registry);
    SpawnManager::Register(registry);
    EnemyBall::Register(registry);
    HurtPlayerByFireBall::Register(registry);
    Observer::Register(registry);
    LaserPlayerDetection::Register(registry);
    LaserSwitchDeactivation::Register(registry);
    GameEnding::Register(registry);
    HelicopterController::Register(registry);
    PlayerController2::Register(registry);
    Controller::Register(registry);
    DialogueTrigger::Register(registry);
}

}  // namespace game
