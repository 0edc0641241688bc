#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class AudioSource;
class CanvasGroup;
}  // namespace engine

namespace game {

// The stealth levels' end: the runner at the exit fades in the exit picture and the game
// quits; a caught runner fades in the caught picture and the first scene loads again.
class GameEnding : public engine::Component {
public:
    float fadeDuration = 1;
    float displayImageDuration = 1;
    engine::Ref<engine::SceneObject> player;
    engine::Ref<engine::CanvasGroup> exitBackgroundImageCanvasGroup;
    engine::Ref<engine::AudioSource> exitAudio;
    engine::Ref<engine::CanvasGroup> caughtBackgroundImageCanvasGroup;
    engine::Ref<engine::AudioSource> caughtAudio;
    bool m_IsPlayerAtExit = false;
    bool m_IsPlayerCaught = false;
    float m_Timer = 0;
    bool m_HasAudioPlayed = false;

    static void Register(engine::Registry& registry);

    void OnTriggerEnter(engine::Collider& other) override;
    void Update() override;

    void CaughtPlayer();

private:
    void EndLevel(engine::CanvasGroup& imageCanvasGroup, bool doRestart,
                  engine::AudioSource& audioSource);
};

}  // namespace game
