/*
 * Draws the active scene into an offscreen framebuffer and reads it back as pixels, on which the
 * free helpers then measure single points, rectangles and colours. Those helpers keep no state;
 * only the context and renderer live on in the fixture between draws. The JSON builders at the end
 * give pieces for scene files.
 */
#include "render/RenderFixture.h"

#include <cmath>
#include <stdexcept>

namespace render_tests {

engine::Pixels RenderFixture::Render() {
    // Made on the first draw and kept for later ones, the context first because GL work needs a
    // current context.
    if (!context_) {
        context_ = std::make_unique<engine::OffscreenContext>();
        renderer_ = std::make_unique<engine::Renderer>();
    }
    const engine::Screen& screen = engine().screen;
    engine::Framebuffer target(screen.width, screen.height);
    renderer_->Draw(engine().activeScene(), screen, target.id());
    return engine::ReadPixels(target.id(), screen.width, screen.height);
}

// Alpha is not compared, and a difference equal to the tolerance still passes.
bool Near(const Color& a, const Color& b, float tolerance) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance;
}

Color PixelAt(const engine::Pixels& pixels, const Vector2& point) {
    return pixels.At(static_cast<int>(point.x), static_cast<int>(point.y));
}

int CountDiffering(const engine::Pixels& pixels, const Vector2& min, const Vector2& max,
                   const Color& background) {
    int count = 0;
    // The max edges are left out: x from 10.7 to 12.2 covers columns 10 and 11.
    for (int y = static_cast<int>(min.y); y < static_cast<int>(max.y); ++y)
        for (int x = static_cast<int>(min.x); x < static_cast<int>(max.x); ++x)
            if (!Near(pixels.At(x, y), background, 0.08f)) ++count;
    return count;
}

int CountNear(const engine::Pixels& pixels, const Vector2& min, const Vector2& max,
              const Color& color, float tolerance) {
    int count = 0;
    for (int y = static_cast<int>(min.y); y < static_cast<int>(max.y); ++y)
        for (int x = static_cast<int>(min.x); x < static_cast<int>(max.x); ++x)
            if (Near(pixels.At(x, y), color, tolerance)) ++count;
    return count;
}

Color Blend(const Color& under, const Color& over, float alpha) {
    // Alpha 0.25 over 0.2 with 1.0 gives 0.4; the result itself is opaque.
    return {under.r + (over.r - under.r) * alpha, under.g + (over.g - under.g) * alpha,
            under.b + (over.b - under.b) * alpha, 1};
}

engine::UIElement Placed(engine::Engine& engine, const std::string& path) {
    engine::Scene& scene = *engine.activeScene();
    // Lays the canvases out afresh on each call, so the rect follows the scene's present state.
    for (const engine::UIElement& element : engine::LayoutCanvases(scene, engine.screen))
        if (element.object == scene.FindPath(path)) return element;
    throw std::runtime_error(path + " is not shown");
}

json CanvasObject(const std::vector<json>& children) {
    return {{"name", "Canvas"},
            {"components", {{{"type", "Canvas"}, {"referenceResolution", {1080, 1920}}}}},
            {"children", json(children)}};
}

json Rect(const Vector2& position, const Vector2& size) {
    return {{"type", "RectTransform"},
            {"anchoredPosition", {position.x, position.y}},
            {"sizeDelta", {size.x, size.y}}};
}

}  // namespace render_tests
