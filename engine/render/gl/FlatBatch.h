#pragma once

#include <array>
#include <glm/mat4x4.hpp>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/SpriteLook.h"
#include "engine/render/gl/GlProgram.h"

namespace engine {

struct GlyphQuad;

// How the fragment shader fills a flat quad.
enum class FlatFill {
    Solid = 0,
    Text = 1,
    RoundedRectangle = 2,
    Ellipse = 3,
    Star = 4,
    Diamond = 5
};

// A flat, unlit quad: UI rectangles, glyphs, sprites, lines and particles all go through it.
// `local` places each corner relative to the shape's centre (the shape spans +-halfSize), so
// a quad can show part of a shape, as a fill amount does.
struct FlatQuad {
    std::array<Vector3, 4> corners;  // in order round the quad
    std::array<Vector2, 4> local{};
    std::array<Vector2, 4> uv{};
    Color color;
    Vector2 halfSize{1, 1};
    FlatFill fill = FlatFill::Solid;
    float radius = 0;  // of a rounded rectangle's corners, in local units
};

// An axis-aligned rectangle from `min` to `max` (at z 0), its shape filling it.
FlatQuad RectQuad(const Vector2& min, const Vector2& max, const Color& color, FlatFill fill,
                  float radius = 0);
FlatQuad GlyphQuadOf(const GlyphQuad& glyph, const Color& color);
FlatFill FillOf(SpriteShape shape);

// Quads gathered in drawing order and drawn in one call.
class FlatBatch {
public:
    FlatBatch();
    ~FlatBatch();
    FlatBatch(const FlatBatch&) = delete;
    FlatBatch& operator=(const FlatBatch&) = delete;

    void Add(const FlatQuad& quad);
    // Draws the quads added since the last flush, `transform` taking their corners to clip space.
    void Flush(const glm::mat4& transform, GLuint atlas);

private:
    struct Vertex {
        Vector3 position;
        Vector2 uv;
        Color color;
        Vector2 local;
        Vector2 halfSize;
        Vector2 shape;  // fill, radius
    };
    GlProgram program_;
    GLint transformUniform_, atlasUniform_;
    GLuint vertexArray_ = 0, vertexBuffer_ = 0;
    std::vector<Vertex> vertices_;
};

}  // namespace engine
