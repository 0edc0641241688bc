#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/Sound.h"

namespace arcade {

// The platform's side of sound: reading a clip and playing the mix. The desktop's goes through
// SDL (app/SoundSdl.cpp), the page's through Web Audio (web/PageSound.cpp).

// The clip in `file` as mono floats at SoundMixer::kSoundRate, or null when it cannot be read.
SoundMixer::Clip ReadSoundClip(const std::filesystem::path& file);

// Plays a mixer through the default output device while it lives.
class SoundDevice {
public:
    // Null, saying why, when there is no device.
    static std::unique_ptr<SoundDevice> Open(SoundMixer& mixer, std::string& whyNot);
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

private:
    explicit SoundDevice(unsigned id) : id_(id) {}
    unsigned id_;
};

}  // namespace arcade
