// Shared setup for the benchmarks: a headless engine, a runner in play and throwaway
// game-mode folders.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Transcript.h"
#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineTypes.h"
#include "game/GameTypes.h"
#include "support/ScratchFolder.h"

namespace bench {

constexpr float kFrameTime = 1.0f / 60.0f;

struct HeadlessEngine {
    engine::Registry registry;
    engine::PreferenceStore store{":memory:"};
    engine::Transcript transcript;
    std::unique_ptr<engine::Engine> engine;

    HeadlessEngine() {
        engine::RegisterEngineTypes(registry);
        game::RegisterGameTypes(registry);
    }
    // Types are registered first (by the constructor and the caller), then the engine is made.
    engine::Engine& Start() {
        engine = std::make_unique<engine::Engine>(registry, store, transcript,
                                                  engine::Engine::Settings{});
        return *engine;
    }
};

// A runner mode's scene in play: loaded, its first frame run, then the menu's play button
// clicked.
struct PlayingRunner {
    HeadlessEngine headless;

    PlayingRunner(const std::filesystem::path& mode, int buildIndex) {
        engine::Engine& engine = headless.Start();
        engine.scenes.SetMode(engine::GameMode::Load(mode));
        engine.scenes.LoadNow(buildIndex);
        engine.Frame(kFrameTime);
        engine.input.QueueUIClick("/Canvas/MainMenuView/PlayButton");
        engine.Frame(kFrameTime);
    }
};

inline void WriteJson(const std::filesystem::path& file, const nlohmann::json& document) {
    std::ofstream(file) << document.dump();
}

// A mode folder whose only scene (build index 0) is `scene`; returns the scene file.
inline std::filesystem::path WriteSingleSceneMode(const std::filesystem::path& folder,
                                                  const nlohmann::json& scene) {
    std::filesystem::create_directories(folder / "scenes");
    std::filesystem::create_directories(folder / "templates");
    WriteJson(folder / "build.json", {{"name", "Bench"}, {"scenes", {"scenes/Bench.json"}}});
    WriteJson(folder / "scenes" / "Bench.json", scene);
    return folder / "scenes" / "Bench.json";
}

inline nlohmann::json Position(float x, float y, float z) {
    return {{"position", {x, y, z}}};
}

}  // namespace bench
