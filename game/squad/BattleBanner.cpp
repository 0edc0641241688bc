/*
 * Starts a wait whenever its object is enabled and switches that object off when the wait ends, so
 * showing it again starts a new wait.
 */
#include "game/squad/BattleBanner.h"

#include "engine/reflect/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/script/TimedSequence.h"

namespace game {

void BattleBanner::Register(engine::Registry& registry) {
    registry.Register<BattleBanner>("BattleBanner").Field("seconds", &BattleBanner::seconds);
}

void BattleBanner::OnEnable() {
    StartSequence(HideLater());
}

engine::TimedSequence BattleBanner::HideLater() {
    co_await engine::Seconds{seconds};
    gameObject().SetActive(false);
}

}  // namespace game
