/*
 * Models playback with a clock instead of sound output: Play records the real time and the frame,
 * and isPlaying compares the clock with that start. Nothing clears playing_ when a clip runs out;
 * only Stop does.
 */
#include "engine/audio/AudioSource.h"

#include "engine/platform/Platform.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    // Restarting within the same frame is still one start.
    bool sameFrame = playing_ && startedFrame_ == platform().time.frameCount;
    playing_ = true;
    startedAt_ = platform().time.unscaledTime;
    startedFrame_ = platform().time.frameCount;
    // The start time above is still refreshed, but the count and transcript stay as they were.
    // After a Stop in the same frame, Play counts as a new start.
    if (sameFrame) return;
    ++playCount_;
    platform().transcript.Add("sound", gameObject().Path() + (clip.empty() ? "" : " " + clip));
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    // Started at 10 with length 1, it plays until just before 11.
    return loop || platform().time.unscaledTime - startedAt_ < clipLength;
}

void AudioSource::Register(Registry& registry) {
    registry.Register<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("clipLength", &AudioSource::clipLength)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("volume", &AudioSource::volume)
        .CustomState("isPlaying", "bool",
                     [](const AudioSource& source) { return source.isPlaying(); })
        .CustomState("playCount", "int",
                     [](const AudioSource& source) { return source.playCount(); })
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

}  // namespace engine
