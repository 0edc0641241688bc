/*
 * Runs the level's labels and scene changes by polling the runner and the R key each frame; the
 * scene's position in the build list serves as the level number.
 */
#include "game/colorstack/ColorStackLevel.h"

#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "game/colorstack/PlayerControllerStackColor.h"

namespace game {

void ColorStackLevel::Register(engine::Registry& registry) {
    registry.Register<ColorStackLevel>("ColorStackLevel")
        .Field("runner", &ColorStackLevel::runner)
        .Field("startHint", &ColorStackLevel::startHint)
        .Field("levelText", &ColorStackLevel::levelText)
        .Method("Restart", &ColorStackLevel::Restart)
        .Method("NextLevel", &ColorStackLevel::NextLevel);
}

void ColorStackLevel::Start() {
    // Build indices start at 0, so the first scene reads LEVEL 1.
    levelText->text = "LEVEL " + std::to_string(engine().scenes.ActiveBuildIndex() + 1);
}

void ColorStackLevel::Update() {
    if (engine().input.GetKeyDown("R")) Restart();
    if (runner->isPlaying && startHint->activeSelf()) startHint->SetActive(false);
}

void ColorStackLevel::Restart() {
    engine().scenes.ReloadActiveScene();
}

void ColorStackLevel::NextLevel() {
    int levels = static_cast<int>(engine().scenes.mode().scenes.size());
    // The remainder wraps the last level round to the first: with 3 scenes, index 2 gives 3 % 3 =
    // 0.
    engine().scenes.LoadScene((engine().scenes.ActiveBuildIndex() + 1) % levels);
}

}  // namespace game
