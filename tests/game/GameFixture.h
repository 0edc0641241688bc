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

    // Loads the shipped runner level and runs its first frame.
    void LoadRunner() {
        LoadMode(std::filesystem::path(ARCADE_ASSETS_DIR) / "runner");
        Step();
    }

    std::string Text(const std::string& path);
    bool IsShown(const std::string& path) { return Object(path).activeInHierarchy(); }
};

}  // namespace testing_support
