#pragma once

#include "engine/platform/PreferenceStore.h"
#include "game/GameTypes.h"
#include "support/SceneFixture.h"

namespace testing_support {

// Behaviour tests on game components: engine and game types registered, the shipped
// runner mode at hand.
class GameFixture : public SceneFixture {
protected:
    void RegisterTypes(engine::Registry& registry) override {
        SceneFixture::RegisterTypes(registry);
        game::RegisterGameTypes(registry);
    }

    static constexpr int kLevels = 0, kTestLevel = 1, kSpine = 2;  // the runner's build list

    // Loads a shipped runner scene (by default the menu-and-screens spine) and runs its first
    // frame.
    void LoadRunner(int buildIndex = kSpine) {
        LoadMode(std::filesystem::path(ARCADE_ASSETS_DIR) / "runner", buildIndex);
        Step();
    }

    std::string Text(const std::string& path);
    bool IsShown(const std::string& path) { return Object(path).activeInHierarchy(); }
};

}  // namespace testing_support
