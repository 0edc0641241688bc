/*
 * Declares the component that holds the references to the game's audio sources and plays them on
 * request through a static instance.
 */
#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// Level music, numbered sound effects and the win / game-over music.
class AudioManager : public engine::Component {
public:
    static inline engine::Ref<AudioManager> instance;

    engine::Ref<engine::AudioSource> levelMusic;
    engine::Ref<engine::AudioSource> gameOverMusic;
    engine::Ref<engine::AudioSource> winMusic;
    // PlayMusic takes a zero-based index into this list.
    std::vector<engine::Ref<engine::AudioSource>> music;
    // PlaySFX takes a zero-based index into this list and stops nothing, so different effects can
    // overlap.
    std::vector<engine::Ref<engine::AudioSource>> sfx;
    int levelMusicToPlay = 0;

    static void Register(engine::Registry& registry);

    void Awake() override;
    void Start() override;
    void PlaySFX(int sfxToPlay);
    void PlayMusic(int musicToPlay);
    void PlayGameOver();
    void PlayLevelWin();
};

}  // namespace game
