/*
 * Ends a level by fading in a picture, holding it, and then quitting or reloading. The trigger and
 * CaughtPlayer only raise flags; Update reads them and calls EndLevel frame after frame until the
 * time is up. One timer and one sound flag serve both endings.
 */
#include "game/shooter/GameEnding.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace game {

void GameEnding::Register(engine::Registry& registry) {
    registry.Register<GameEnding>("GameEnding")
        .Field("fadeDuration", &GameEnding::fadeDuration)
        .Field("displayImageDuration", &GameEnding::displayImageDuration)
        .Field("player", &GameEnding::player)
        .Field("exitBackgroundImageCanvasGroup", &GameEnding::exitBackgroundImageCanvasGroup)
        .Field("exitAudio", &GameEnding::exitAudio)
        .Field("caughtBackgroundImageCanvasGroup", &GameEnding::caughtBackgroundImageCanvasGroup)
        .Field("caughtAudio", &GameEnding::caughtAudio)
        .State("m_IsPlayerAtExit", &GameEnding::m_IsPlayerAtExit)
        .State("m_IsPlayerCaught", &GameEnding::m_IsPlayerCaught)
        .State("m_Timer", &GameEnding::m_Timer)
        .State("m_HasAudioPlayed", &GameEnding::m_HasAudioPlayed)
        .Method("CaughtPlayer", &GameEnding::CaughtPlayer);
}

void GameEnding::OnTriggerEnter(engine::Collider& other) {
    // Compares the object itself, not its tag or name, so only the one set in `player` opens the
    // exit.
    if (&other.gameObject() == player.Get()) m_IsPlayerAtExit = true;
}

// Takes effect at the next Update; repeated calls change nothing more.
void GameEnding::CaughtPlayer() {
    m_IsPlayerCaught = true;
}

// Reaching the exit wins over being caught.
void GameEnding::Update() {
    if (m_IsPlayerAtExit)
        EndLevel(*exitBackgroundImageCanvasGroup, false, *exitAudio);
    else if (m_IsPlayerCaught)
        EndLevel(*caughtBackgroundImageCanvasGroup, true, *caughtAudio);
}

void GameEnding::EndLevel(engine::CanvasGroup& imageCanvasGroup, bool doRestart,
                          engine::AudioSource& audioSource) {
    // EndLevel runs every frame of the ending, so the flag keeps the sound from starting over each
    // time.
    if (!m_HasAudioPlayed) {
        audioSource.Play();
        m_HasAudioPlayed = true;
    }
    m_Timer += engine().time.deltaTime;
    // With a fadeDuration of 1 the picture is at 0.25 after a quarter of a second and full after
    // one; the value goes on rising while the picture is held.
    imageCanvasGroup.alpha = m_Timer / fadeDuration;
    // With both durations at 1, the level ends on the first frame whose timer is past 2 seconds.
    if (m_Timer <= fadeDuration + displayImageDuration) return;
    if (doRestart)
        engine().scenes.LoadScene(0);
    else
        engine().Quit();
}

}  // namespace game
