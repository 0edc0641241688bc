/*
 * Polls the platoon on every update until it has nobody left alive, then raises the first event
 * and starts a timed sequence that raises the second after the delay.
 */
#include "game/squad/PlatoonDefeat.h"

#include "engine/reflect/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/script/TimedSequence.h"
#include "game/squad/Platoon.h"

namespace game {

void PlatoonDefeat::Register(engine::Registry& registry) {
    registry.Register<PlatoonDefeat>("PlatoonDefeat")
        .Field("platoon", &PlatoonDefeat::platoon)
        .Field("battleOverDelay", &PlatoonDefeat::battleOverDelay)
        .Field("OnAllDead", &PlatoonDefeat::OnAllDead)
        .Field("OnBattleOver", &PlatoonDefeat::OnBattleOver)
        .State("reported", &PlatoonDefeat::reported_);
}

void PlatoonDefeat::Update() {
    // A platoon without members passes this test too, so it has to be filled before the first
    // update or the battle ends at once.
    if (reported_ || !platoon->CheckIfAllDead()) return;
    // Latched for good: units added later do not start a second report.
    reported_ = true;
    Log("Platoon " + platoon->gameObject().name + " all dead");
    OnAllDead.Invoke();
    StartSequence(EndBattle());
}

engine::TimedSequence PlatoonDefeat::EndBattle() {
    co_await engine::Seconds{battleOverDelay};
    OnBattleOver.Invoke();
}

}  // namespace game
