#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/gl/Offscreen.h"
#include "engine/render/gl/Renderer.h"
#include "engine/ui/CanvasLayout.h"
#include "support/SceneFixture.h"
#include "support/SceneObjects.h"

namespace render_tests {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using nlohmann::json;
using testing_support::CameraObject;

// Scene behaviour tests that also draw: a frame is drawn offscreen at the engine's screen
// size and read back, so a test looks at the pixels a player would see.
class RenderFixture : public testing_support::SceneFixture {
protected:
    engine::Pixels Render();

    std::unique_ptr<engine::OffscreenContext> context_;
    std::unique_ptr<engine::Renderer> renderer_;
};

// Colour channels all within `tolerance`.
bool Near(const Color& a, const Color& b, float tolerance = 0.05f);
// The pixel under a screen point (pixels from the bottom-left).
Color PixelAt(const engine::Pixels& pixels, const Vector2& point);
// Pixels of the rectangle that differ from `background` by more than a faint edge would.
int CountDiffering(const engine::Pixels& pixels, const Vector2& min, const Vector2& max,
                   const Color& background);
// Pixels of the rectangle near `color`.
int CountNear(const engine::Pixels& pixels, const Vector2& min, const Vector2& max,
              const Color& color, float tolerance = 0.05f);
// What `over` at alpha `alpha` over `under` looks like.
Color Blend(const Color& under, const Color& over, float alpha);
// Where the object at `path` is laid out on the screen now (it must be shown).
engine::UIElement Placed(engine::Engine& engine, const std::string& path);

// Scene-file pieces.
json CanvasObject(const std::vector<json>& children);
json Rect(const Vector2& position, const Vector2& size);

}  // namespace render_tests
