/*
 * Gathers the ball-and-rings components into one call that passes the same registry to each
 * class's own Register, where its fields, states and methods are listed.
 */
#include "engine/reflect/Registry.h"
#include "game/ballgame/BallHandler.h"
#include "game/ballgame/BallLifetime.h"
#include "game/ballgame/BallManager.h"
#include "game/ballgame/BallStrike.h"
#include "game/ballgame/Circle1.h"
#include "game/ballgame/Circle2.h"
#include "game/ballgame/Circle3.h"
#include "game/ballgame/Circle4.h"
#include "game/ballgame/Cirlce5.h"
#include "game/ballgame/ColorChanger.h"
#include "game/ballgame/ColorScript.h"
#include "game/ballgame/GameUI.h"
#include "game/ballgame/HeartCount.h"
#include "game/ballgame/InGame.h"
#include "game/ballgame/LevelsHandlerScript.h"
#include "game/ballgame/MenuManager.h"
#include "game/ballgame/PaintManager.h"
#include "game/ballgame/StartGame.h"

namespace game {

// A new component of this folder needs its include above and a call here before the registry knows
// it. CirclePattern has no call because it declares no Register; the five ring patterns built on
// it register themselves.
void RegisterBallgameTypes(engine::Registry& registry) {
    BallHandler::Register(registry);
    LevelsHandlerScript::Register(registry);
    ColorScript::Register(registry);
    Circle1::Register(registry);
    Circle2::Register(registry);
    Circle3::Register(registry);
    Circle4::Register(registry);
    Cirlce5::Register(registry);
    BallManager::Register(registry);
    PaintManager::Register(registry);
    ColorChanger::Register(registry);
    BallStrike::Register(registry);
    BallLifetime::Register(registry);
    HeartCount::Register(registry);
    StartGame::Register(registry);
    MenuManager::Register(registry);
    GameUI::Register(registry);
    InGame::Register(registry);
}

}  // namespace game
