// The desktop's sound: SDL reads the clips and plays the mix on its audio thread.
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/SoundDevice.h"

namespace arcade {

namespace {

// SDL gives the size in bytes, while Mix wants frames. A stereo float frame takes 8 bytes, so 8192
// bytes are 1024 frames.
void MixCallback(void* mixer, Uint8* stream, int bytes) {
    static_cast<SoundMixer*>(mixer)->Mix(reinterpret_cast<float*>(stream),
                                         bytes / static_cast<int>(2 * sizeof(float)), 2);
}

}  // namespace

SoundMixer::Clip ReadSoundClip(const std::filesystem::path& file) {
    SDL_AudioSpec wav;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &wav, &data, &length)) return nullptr;
    SDL_AudioCVT convert;
    if (SDL_BuildAudioCVT(&convert, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, 1,
                          SoundMixer::kSoundRate) < 0) {
        SDL_FreeWAV(data);
        return nullptr;
    }
    // The conversion works in place and can grow the data, so the buffer is sized for its largest
    // stage, by len_mult. As a vector it is also freed on the early return below.
    std::vector<Uint8> buffer(static_cast<size_t>(length) *
                              static_cast<size_t>(std::max(convert.len_mult, 1)));
    std::memcpy(buffer.data(), data, length);
    SDL_FreeWAV(data);
    convert.buf = buffer.data();
    convert.len = static_cast<int>(length);
    // When the file already has the wanted format, `needed` is 0 and the bytes are used as loaded.
    if (convert.needed && SDL_ConvertAudio(&convert) != 0) return nullptr;
    int bytes = convert.needed ? convert.len_cvt : convert.len;
    // Bytes become samples here: 400 bytes make 100 floats.
    auto samples = std::make_shared<std::vector<float>>(static_cast<size_t>(bytes) / sizeof(float));
    std::memcpy(samples->data(), buffer.data(), samples->size() * sizeof(float));
    return samples;
}

std::unique_ptr<SoundDevice> SoundDevice::Open(SoundMixer& mixer, std::string& whyNot) {
    // SDL counts these starts, so each failure after this one gives its own back with
    // SDL_QuitSubSystem, and the destructor does so for a device that opened.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        whyNot = SDL_GetError();
        return nullptr;
    }
    // Opening with no device at all only fills the terminal with the sound system's complaints.
    if (SDL_GetNumAudioDevices(0) == 0) {
        whyNot = "no sound device";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = SoundMixer::kSoundRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = MixCallback;
    want.userdata = &mixer;
    // The last argument, 0, allows no change to the format, so SDL converts for the hardware
    // itself and MixCallback can rely on stereo floats.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!device) {
        whyNot = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // A device opens paused; the callback gets no calls for sound until this.
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<SoundDevice>(new SoundDevice(device));
}

SoundDevice::~SoundDevice() {
    // Closing comes first: once it returns the callback no longer runs, so the mixer may then be
    // destroyed.
    SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace arcade
