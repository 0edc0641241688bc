/*
 * Reacts when a candy leaves the volume: it invokes a scene event, then for mission 0 reports
 * progress and on a lucky draw shows praise with a sound. Start wires the two code events to the
 * game manager and the in-game view, so it must run before the first exit.
 */
#include "game/level/VolumeTrigger.h"

#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/economy/InGameView.h"
#include "game/economy/UIManager.h"
#include "game/flow/AudioManager.h"
#include "game/flow/GameManager.h"

namespace game {

namespace {

constexpr int kPickupSound = 0;

// 12 of 100 draws float the praise text.
bool PraiseDrawn(int roll) {
    // Both ends count: 18 and 29 pass, 17 and 30 do not.
    return roll >= 18 && roll <= 29;
}

}  // namespace

// The mission report and the praise text are code events, wired by code, not scene fields.
void VolumeTrigger::Register(engine::Registry& registry) {
    registry.Register<VolumeTrigger>("VolumeTrigger")
        .Field("state", &VolumeTrigger::state)
        .Field("OnVolumeEnterEvent", &VolumeTrigger::OnVolumeEnterEvent)
        .Field("OnVolumeExitEvent", &VolumeTrigger::OnVolumeExitEvent)
        .Field("missionType", &VolumeTrigger::missionType)
        .Listeners("OnVolumeTrigger", &VolumeTrigger::OnVolumeTrigger)
        .Listeners("OnVolumePassByTrigger", &VolumeTrigger::OnVolumePassByTrigger);
}

void VolumeTrigger::Start() {
    OnVolumePassByTrigger.Add(&*UIManager::instance->inGameView,
                              &InGameView::ShowFeedbackTextGeneric);
    OnVolumeTrigger.Add(&*GameManager::instance, &GameManager::HandleMissionProgress);
}

void VolumeTrigger::OnTriggerExit(engine::Collider& other) {
    if (!other.gameObject().CompareTag("candy")) return;
    OnVolumeEnterEvent.Invoke();
    // For other missions the scene event above is the whole reaction.
    if (missionType != MissionType::MISSION0) return;
    OnVolumeTrigger.Raise(static_cast<int>(MissionType::MISSION0));
    // The draw gives 0 to 99. A miss skips the sound as well as the text.
    if (!PraiseDrawn(engine().random.Range(0, 100))) return;
    OnVolumePassByTrigger.Raise();
    AudioManager::instance->PlaySFX(kPickupSound);
}

}  // namespace game
