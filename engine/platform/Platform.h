#pragma once

#include <cstdint>
#include <string>

#include "engine/platform/Analytics.h"
#include "engine/platform/Input.h"
#include "engine/platform/Random.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Transcript.h"
#include "engine/time/Time.h"

namespace engine {

class PreferenceStore;

// The machine-facing services every layer may use: clock, input, screen, console and
// transcript, saved progress, random numbers, analytics.
struct Platform {
    Platform(PreferenceStore& store, Transcript& transcript, std::uint32_t seed,
             const std::string& analyticsPath);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    PreferenceStore& store;
    Transcript& transcript;
    Time time;
    Input input;
    Console console;
    Analytics analytics;
    Random random;
    // For looks only (the shop's colours, the sea shown): a purchase in the menu never moves
    // what the levels draw from `random`.
    Random looksRandom;
    Screen screen;
    // Whether the app is on screen; the app says so when it is hidden and shown again.
    bool appShown = true;
};

}  // namespace engine
