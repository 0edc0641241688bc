/*
 * Fills the intro panel from the static level data whenever the panel is enabled, then starts a
 * timed sequence that deactivates the panel's own object, so that the next activation runs
 * OnEnable and the whole cycle again.
 */
#include "game/ballgame/StartGame.h"

#include <string>

#include "engine/reflect/Registry.h"
#include "engine/scene/SceneObject.h"
#include "game/ballgame/LevelsHandlerScript.h"

namespace game {

void StartGame::OnEnable() {
    levelNo->text = std::to_string(LevelsHandlerScript::currentLevel);
    TargetText->text = std::to_string(LevelsHandlerScript::totalCircles);
    StartSequence(DelayedRemoval());
}

engine::TimedSequence StartGame::DelayedRemoval() {
    co_await engine::Seconds{1};
    gameObject().SetActive(false);
}

void StartGame::Register(engine::Registry& registry) {
    registry.Register<StartGame>("StartGame")
        .Field("levelNo", &StartGame::levelNo)
        .Field("TargetText", &StartGame::TargetText);
}

}  // namespace game
