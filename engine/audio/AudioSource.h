#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace engine {

// Plays one clip. Headless runs report each start in the transcript; "playing" ends once
// the clip's length has passed in real time (audio is not slowed by the time scale).
class AudioSource : public Component {
public:
    static void Register(Registry& registry);

    std::string clip;
    float clipLength = 1;
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1;

    void Awake() override;
    // Starts from the beginning, also when already playing.
    void Play();
    void Stop() { playing_ = false; }
    bool isPlaying() const;
    int playCount() const { return playCount_; }

private:
    bool playing_ = false;
    double startedAt_ = 0;
    long long startedFrame_ = -1;
    int playCount_ = 0;
};

}  // namespace engine
