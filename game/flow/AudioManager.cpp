#include "game/flow/AudioManager.h"

#include "engine/scene/Singleton.h"

namespace game {

void AudioManager::Awake() { engine::ClaimSingleton(instance, *this); }

void AudioManager::Start() { levelMusic->Play(); }

void AudioManager::PlaySFX(int sfxToPlay) { sfx.at(static_cast<size_t>(sfxToPlay))->Play(); }

void AudioManager::PlayMusic(int musicToPlay) {
    for (const auto& track : music) track->Stop();
    music.at(static_cast<size_t>(musicToPlay))->Play();
}

void AudioManager::PlayGameOver() {
    levelMusic->Stop();
    gameOverMusic->Play();
}

void AudioManager::PlayLevelWin() {
    levelMusic->Stop();
    winMusic->Play();
}

}  // namespace game
