#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/platform/Screen.h"

namespace engine {
class Camera;
class FontAtlas;
class OffscreenContext;
class Scene;
class SceneObject;
}  // namespace engine

namespace arcade {
class ArcadeSession;
}

namespace app_tests {

// A rectangle on the screen in pixels from the bottom-left, with the name it is reported by.
struct ScreenRect {
    std::string name;
    engine::Vector2 min{0, 0}, max{0, 0};

    // Sharing area, not just an edge.
    bool Overlaps(const ScreenRect& other) const;
    bool Inside(const engine::Screen& screen) const;
};

// What a frame shows where: the player (when the frame has one to look at), the HUD's visible
// panels and the text labels standing in the world.
struct ScreenLayout {
    engine::Screen screen;
    std::optional<ScreenRect> player;
    std::vector<ScreenRect> panels;
    std::vector<ScreenRect> labels;
};

// Every way the frame gets in the player's way, one line each: a panel over the player, a world
// label cut by the screen's edge or over a panel. Empty when there is none.
std::vector<std::string> LayoutFaults(const ScreenLayout& layout);

// The box round the meshes of `object` and its active children, as the camera shows them.
ScreenRect ObjectOnScreen(const engine::Camera& camera, const engine::SceneObject& object);

// The canvas images a player sees now: enabled, not faded to nothing, and not a tint over the
// whole screen.
std::vector<ScreenRect> VisiblePanels(const engine::Scene& scene, const engine::Screen& screen);

// The enabled, non-empty, not faded world text labels in front of the camera, as drawn.
std::vector<ScreenRect> WorldLabels(const engine::Scene& scene, const engine::Camera& camera,
                                    const engine::FontAtlas& font);

// The layout of the scene as it stands, with the object at `playerPath` as the player (none
// when empty or hidden).
ScreenLayout MeasureLayout(const engine::Scene& scene, const engine::Screen& screen,
                           const engine::FontAtlas& font, const std::string& playerPath);

// One frame of a run to look at: its number, and the player's path there (empty: a screen with
// no player to keep clear, such as a result screen; its world labels are still checked).
struct KeyFrame {
    long long frame;
    std::string playerPath;
};

// Every `step` frames from `first` to `last`, with the same player.
std::vector<KeyFrame> EveryFrames(long long first, long long last, long long step,
                                  const std::string& playerPath);
// The stretches of a run one after another.
std::vector<KeyFrame> Joined(const std::vector<std::vector<KeyFrame>>& stretches);

// Plays shipped input scripts in-process on an in-memory store and measures the layout at key
// frames. Holds the offscreen context its font needs.
class LayoutPlayer {
public:
    LayoutPlayer();
    ~LayoutPlayer();

    // Plays `script` (a file of the mode's inputs folder, or a path) on `mode`'s scene `scene`
    // (empty script: the run idles) up to the last key frame and returns each key frame's
    // faults, led by "frame N: ".
    std::vector<std::string> Faults(const std::string& mode, int scene, const std::string& script,
                                    const std::vector<KeyFrame>& frames);

private:
    std::unique_ptr<engine::OffscreenContext> context_;
    std::unique_ptr<engine::FontAtlas> font_;
};

}  // namespace app_tests
