/*
 * Plays the scene's audio sources by turning their state into mixer voices. Once per call, Sync
 * walks the scene, compares each source with what tracked_ remembers, and starts, adjusts or stops
 * the voice keyed by the source's address. SoundMixer guards its voices with one mutex, because
 * Mix runs on the device's thread while Sync runs on the game's.
 */
#include "app/Sound.h"

#include <algorithm>

#include "app/SoundDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Transcript.h"
#include "engine/scene/Scene.h"

namespace arcade {

namespace {

// Every AudioSource of the scene, on inactive objects too.
void CollectSources(const engine::SceneObject& object, std::vector<engine::AudioSource*>& out) {
    for (engine::AudioSource* source : object.GetComponents<engine::AudioSource>())
        out.push_back(source);
    for (engine::Transform* child : object.transform().children())
        CollectSources(child->gameObject(), out);
}

}  // namespace

void SoundMixer::Start(const void* key, Clip clip, bool loop, float volume) {
    std::lock_guard lock(mutex_);
    // Replacing the whole entry puts the position back to 0, so a key has at most one voice and a
    // restart cuts off the old one.
    voices_[key] = {std::move(clip), 0, loop, volume};
}

void SoundMixer::SetVolume(const void* key, float volume) {
    std::lock_guard lock(mutex_);
    if (auto it = voices_.find(key); it != voices_.end()) it->second.volume = volume;
}

void SoundMixer::Stop(const void* key) {
    std::lock_guard lock(mutex_);
    voices_.erase(key);
}

void SoundMixer::Mix(float* out, int frames, int channels) {
    std::lock_guard lock(mutex_);
    for (int frame = 0; frame < frames; ++frame) {
        float sum = 0;
        for (auto& [key, voice] : voices_) {
            const std::vector<float>& samples = *voice.clip;
            // Wrapping is done just before reading. An empty looping clip still has position 0
            // equal to its size 0, so the next test skips it.
            if (voice.position >= samples.size() && voice.loop) voice.position = 0;
            if (voice.position < samples.size()) sum += samples[voice.position++] * voice.volume;
        }
        // Voices are summed at full volume, so two samples of 0.8 and 0.7 give 1.5, which is cut
        // to 1. The same value then goes to each channel.
        sum = std::clamp(sum, -1.0f, 1.0f);
        for (int c = 0; c < channels; ++c) out[frame * channels + c] = sum;
    }
    // Voices that have run out go once the frames are done, since erasing inside the loop above
    // would break its iteration. Looping voices stay until Stop.
    std::erase_if(voices_, [](const auto& entry) {
        const Voice& voice = entry.second;
        return !voice.loop && voice.position >= voice.clip->size();
    });
}

SoundPlayer::SoundPlayer(std::filesystem::path soundsFolder, engine::Console& console)
    : folder_(std::move(soundsFolder)), console_(console) {}

SoundPlayer::~SoundPlayer() = default;

bool SoundPlayer::OpenOutput(std::string& whyNot) {
    device_ = SoundDevice::Open(mixer_, whyNot);
    return device_ != nullptr;
}

SoundMixer::Clip SoundPlayer::ClipNamed(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    std::filesystem::path file = folder_ / (name + ".wav");
    SoundMixer::Clip clip = ReadSoundClip(file);
    if (!clip) console_.Log("no sound for clip \"" + name + "\": cannot read " + file.string());
    // A null clip is remembered as well, so a missing file is tried and logged only once.
    clips_[name] = clip;
    return clip;
}

void SoundPlayer::Sync(const engine::Scene* scene) {
    std::vector<engine::AudioSource*> sources;
    if (scene)
        for (engine::Transform* root : scene->roots()) CollectSources(root->gameObject(), sources);
    std::set<const engine::AudioSource*> present;
    for (engine::AudioSource* source : sources) {
        present.insert(source);
        Tracked& tracked = tracked_[source];
        // A source first seen, or a new one where a removed one was.
        if (!tracked.source.Get()) tracked = {source, 0};
        bool audible = source->IsActiveAndEnabled() && source->isPlaying();
        // Tracking begins at count 0, so a source already played before it was first seen starts
        // now. A count that went from 3 to 5 since the last call gives one start, not two.
        if (source->playCount() != tracked.playCount) {
            tracked.playCount = source->playCount();
            // A source that is not audible gets a null clip, which leads to Stop. Its count is
            // recorded all the same.
            SoundMixer::Clip clip =
                audible && !source->clip.empty() ? ClipNamed(source->clip) : nullptr;
            if (clip)
                mixer_.Start(source, clip, source->loop, source->volume);
            else
                mixer_.Stop(source);
        } else if (!audible) {
            mixer_.Stop(source);
        }
        // Carries volume changes into a voice already playing; without a voice it does nothing.
        mixer_.SetVolume(source, source->volume);
    }
    // Drops sources that left the scene or were destroyed. The stored address may be stale here,
    // so it serves only as a key and is not followed. A null scene leaves `present` empty, which
    // stops everything.
    for (auto it = tracked_.begin(); it != tracked_.end();) {
        if (present.contains(it->first) && it->second.source.Get()) {
            ++it;
            continue;
        }
        mixer_.Stop(it->first);
        it = tracked_.erase(it);
    }
}

}  // namespace arcade
