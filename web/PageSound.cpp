// The page's sound: our own reader of the PCM WAV files the game ships, and Web Audio playing
// the mix. Browsers start sound only from a tap or a key, so page.js resumes the audio context
// at the first one.
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/SoundDevice.h"

namespace arcade {

namespace {

std::uint32_t Read32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t Read16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

struct Pcm {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    const unsigned char* data = nullptr;
    std::size_t bytes = 0;
};

// The format and the samples of a RIFF WAVE file of integer PCM, or channels 0.
Pcm FindPcm(const std::vector<unsigned char>& file) {
    Pcm pcm;
    if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 ||
        std::memcmp(file.data() + 8, "WAVE", 4) != 0)
        return {};
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= file.size();) {
        const unsigned char* chunk = file.data() + at;
        std::size_t size = Read32(chunk + 4);
        if (size > file.size() - at - 8) return {};
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            if (Read16(chunk + 8) != 1) return {};  // integer PCM only
            pcm.channels = Read16(chunk + 10);
            pcm.rate = static_cast<int>(Read32(chunk + 12));
            pcm.bits = Read16(chunk + 22);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0 && haveFormat) {
            pcm.data = chunk + 8;
            pcm.bytes = size;
        }
        at += 8 + size + (size & 1);
    }
    bool usable = pcm.data && pcm.channels > 0 && pcm.rate > 0 && (pcm.bits == 8 || pcm.bits == 16);
    return usable ? pcm : Pcm{};
}

// Frame `i` of the file, its channels averaged, within [-1, 1].
float MonoSample(const Pcm& pcm, std::size_t i) {
    float sum = 0;
    int width = pcm.bits / 8;
    for (int c = 0; c < pcm.channels; ++c) {
        const unsigned char* p = pcm.data + (i * pcm.channels + c) * width;
        sum += width == 1 ? (p[0] - 128) / 128.0f
                          : static_cast<float>(static_cast<std::int16_t>(Read16(p))) / 32768.0f;
    }
    return sum / static_cast<float>(pcm.channels);
}

}  // namespace

// Web Audio's request for `frames` frames of two channels, interleaved into `out`.
extern "C" EMSCRIPTEN_KEEPALIVE void arcade_mix(void* mixer, float* out, int frames) {
    static_cast<SoundMixer*>(mixer)->Mix(out, frames, 2);
}

SoundMixer::Clip ReadSoundClip(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    Pcm pcm = FindPcm(bytes);
    if (!pcm.channels) return nullptr;
    std::size_t frames = pcm.bytes / static_cast<std::size_t>(pcm.channels * pcm.bits / 8);
    if (frames == 0) return std::make_shared<std::vector<float>>();
    // To the mixer's rate, each sample between the file's two nearest.
    double step = static_cast<double>(pcm.rate) / SoundMixer::kSoundRate;
    auto samples = std::make_shared<std::vector<float>>(
        static_cast<std::size_t>(static_cast<double>(frames) / step));
    for (std::size_t i = 0; i < samples->size(); ++i) {
        double at = static_cast<double>(i) * step;
        auto before = static_cast<std::size_t>(at);
        std::size_t after = std::min(before + 1, frames - 1);
        auto t = static_cast<float>(at - static_cast<double>(before));
        (*samples)[i] = MonoSample(pcm, before) * (1 - t) + MonoSample(pcm, after) * t;
    }
    return samples;
}

EM_JS(int, arcade_open_audio, (void* mixer, int rate),
      { return Module.arcadePage.openAudio(mixer, rate); });

EM_JS(void, arcade_close_audio, (int id), { Module.arcadePage.closeAudio(id); });

std::unique_ptr<SoundDevice> SoundDevice::Open(SoundMixer& mixer, std::string& whyNot) {
    int id = arcade_open_audio(&mixer, SoundMixer::kSoundRate);
    if (!id) {
        whyNot = "this browser has no Web Audio";
        return nullptr;
    }
    return std::unique_ptr<SoundDevice>(new SoundDevice(static_cast<unsigned>(id)));
}

SoundDevice::~SoundDevice() {
    arcade_close_audio(static_cast<int>(id_));
}

}  // namespace arcade
