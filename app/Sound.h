#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"

namespace engine {
class AudioSource;
class Console;
class Scene;
}  // namespace engine

namespace arcade {

class SoundDevice;

// Mono clips at kSoundRate, mixed into interleaved float output. Thread-safe: the sound
// device's thread mixes while the game's thread starts and stops.
class SoundMixer {
public:
    static constexpr int kSoundRate = 44100;
    using Clip = std::shared_ptr<const std::vector<float>>;

    // Starts (or restarts) the voice of `key`.
    void Start(const void* key, Clip clip, bool loop, float volume);
    void SetVolume(const void* key, float volume);
    void Stop(const void* key);
    // Writes `frames` frames of `channels` samples each: every voice summed, within [-1, 1].
    void Mix(float* out, int frames, int channels);

private:
    struct Voice {
        Clip clip;
        size_t position = 0;
        bool loop = false;
        float volume = 1;
    };
    std::mutex mutex_;
    std::map<const void*, Voice> voices_;
};

// Makes the scene's AudioSources heard. Each frame, Sync starts a source's clip when its play
// count went up (so every start in the transcript is heard), and stops it once the source stops
// playing, is switched off or is gone. A clip is the file <sounds>/<clip>.wav; a missing one
// stays silent with one console line.
class SoundPlayer {
public:
    SoundPlayer(std::filesystem::path soundsFolder, engine::Console& console);
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Plays the mix through the default output device; false, saying why, when there is none.
    bool OpenOutput(std::string& whyNot);
    void Sync(const engine::Scene* scene);
    SoundMixer& mixer() { return mixer_; }

private:
    struct Tracked {
        engine::Ref<engine::AudioSource> source;
        int playCount = 0;
    };
    SoundMixer::Clip ClipNamed(const std::string& name);

    std::filesystem::path folder_;
    engine::Console& console_;
    SoundMixer mixer_;
    std::map<std::string, SoundMixer::Clip> clips_;  // a missing clip maps to null
    std::map<const engine::AudioSource*, Tracked> tracked_;
    std::unique_ptr<SoundDevice> device_;  // last, so it stops before the mixer goes
};

}  // namespace arcade
