#include "engine/audio/AudioSource.h"

#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    // Restarting within the same frame is still one start.
    bool sameFrame = playing_ && startedFrame_ == engine().time.frameCount;
    playing_ = true;
    startedAt_ = engine().time.unscaledTime;
    startedFrame_ = engine().time.frameCount;
    if (sameFrame) return;
    ++playCount_;
    engine().transcript.Add("sound", gameObject().Path() + (clip.empty() ? "" : " " + clip));
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    return loop || engine().time.unscaledTime - startedAt_ < clipLength;
}

}  // namespace engine
