/*
 * Plays the scene's music and sound effects through the one instance that Awake claims. Start
 * begins the level track, and the calls for losing and winning stop that track before starting
 * their own, so the two do not overlap.
 */
#include "game/flow/AudioManager.h"

#include "engine/reflect/Registry.h"
#include "engine/scene/Singleton.h"

namespace game {

void AudioManager::Register(engine::Registry& registry) {
    registry.Register<AudioManager>("AudioManager")
        .StaticState("instance", &AudioManager::instance)
        .Field("levelMusic", &AudioManager::levelMusic)
        .Field("gameOverMusic", &AudioManager::gameOverMusic)
        .Field("winMusic", &AudioManager::winMusic)
        .Field("music", &AudioManager::music)
        .Field("sfx", &AudioManager::sfx)
        .Field("levelMusicToPlay", &AudioManager::levelMusicToPlay)
        .Method("PlaySFX", &AudioManager::PlaySFX)
        .Method("PlayMusic", &AudioManager::PlayMusic)
        .Method("PlayGameOver", &AudioManager::PlayGameOver)
        .Method("PlayLevelWin", &AudioManager::PlayLevelWin);
}

void AudioManager::Awake() {
    engine::ClaimSingleton(instance, *this);
}

void AudioManager::Start() {
    levelMusic->Play();
}

void AudioManager::PlaySFX(int sfxToPlay) {
    // A negative number turns into a huge size_t, so at() throws for it just as for one past the
    // end.
    sfx.at(static_cast<size_t>(sfxToPlay))->Play();
}

void AudioManager::PlayMusic(int musicToPlay) {
    // The stops come before the index check: a bad number silences the list and then throws.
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
