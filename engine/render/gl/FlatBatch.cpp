/*
 * Gathers flat shapes on the CPU and draws them in one call. Add expands a FlatQuad into six
 * vertices; Flush uploads them all, draws them with one transform and one atlas, and empties the
 * batch. The fill kind, corner radius and half size travel with each vertex, so different shapes
 * mix in one draw and appear in the order they were added. Blend and depth state are left as the
 * caller set them, and the GL context must be current from construction to destruction.
 */
#include "engine/render/gl/FlatBatch.h"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/FontAtlas.h"

namespace engine {

namespace {

// The locations must match the order of the attribute table in the constructor. Half size and
// shape are the same at all corners of a quad, so they are passed flat and the fill number arrives
// without interpolation.
constexpr const char* kVertexShader = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aHalfSize;
layout(location = 5) in vec2 aShape;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec2 vHalfSize;
flat out vec2 vShape;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vHalfSize = aHalfSize;
    vShape = aShape;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

// Shapes are distance fields, so their edges stay smooth at any size; a darker rim a couple of
// pixels wide keeps neighbouring shapes of similar colours apart.
constexpr const char* kFragmentShader = R"(in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec2 vHalfSize;
flat in vec2 vShape;
uniform sampler2D uAtlas;
out vec4 fragColor;
// Five points, one straight up; the inner corners at `inner` of the radius.
float Star(vec2 p, float radius, float inner) {
    const vec2 k1 = vec2(0.809016994, -0.587785252);
    const vec2 k2 = vec2(-k1.x, k1.y);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= radius;
    vec2 ba = inner * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, radius);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
// Corners at the middles of the rect's sides.
float Diamond(vec2 p, vec2 b) {
    p = abs(p);
    vec2 q = b - 2.0 * p;
    float h = clamp((q.x * b.x - q.y * b.y) / dot(b, b), -1.0, 1.0);
    float d = length(p - 0.5 * b * vec2(1.0 - h, 1.0 + h));
    return d * sign(p.x * b.y + p.y * b.x - b.x * b.y);
}
void Shade(float distance) {
    float pixel = max(fwidth(distance), 1e-5);
    fragColor.a *= clamp(0.5 - distance / pixel, 0.0, 1.0);
    fragColor.rgb *= mix(0.72, 1.0, smoothstep(1.5 * pixel, 2.5 * pixel, -distance));
}
void main() {
    fragColor = vColor;
    int fill = int(vShape.x + 0.5);
    if (fill == 1) {
        fragColor.a *= texture(uAtlas, vUv).r;
    } else if (fill == 2) {
        float r = min(vShape.y, min(vHalfSize.x, vHalfSize.y));
        vec2 q = abs(vLocal) - vHalfSize + r;
        Shade(length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r);
    } else if (fill == 3) {
        Shade((length(vLocal / vHalfSize) - 1.0) * min(vHalfSize.x, vHalfSize.y));
    } else if (fill == 4) {
        // Centred a little low, so the star's five points fill its square evenly.
        float r = min(vHalfSize.x, vHalfSize.y);
        Shade(Star(vLocal + vec2(0.0, 0.1 * r), r, 0.45));
    } else if (fill == 5) {
        Shade(Diamond(vLocal, vHalfSize));
    }
    if (fragColor.a <= 0.002) discard;
}
)";

}  // namespace

// Corners run bottom left, bottom right, top right, top left with y up. Add pairs corners, local
// and uv by index, so all three must keep this order.
FlatQuad RectQuad(const Vector2& min, const Vector2& max, const Color& color, FlatFill fill,
                  float radius) {
    FlatQuad quad;
    quad.corners = {Vector3(min.x, min.y, 0), Vector3(max.x, min.y, 0), Vector3(max.x, max.y, 0),
                    Vector3(min.x, max.y, 0)};
    // From {2, 1} to {6, 3} the half size is {2, 1} and local runs from {-2, -1} to {2, 1}, which
    // puts the shape's outline on the quad's edges.
    Vector2 half = (max - min) * 0.5f;
    quad.local = {-half, Vector2(half.x, -half.y), half, Vector2(-half.x, half.y)};
    quad.halfSize = half;
    quad.color = color;
    quad.fill = fill;
    quad.radius = radius;
    return quad;
}

FlatQuad GlyphQuadOf(const GlyphQuad& glyph, const Color& color) {
    FlatQuad quad = RectQuad(glyph.min, glyph.max, color, FlatFill::Text);
    // The two mixed corners take one coordinate from each end, following RectQuad's corner order;
    // another order would twist the glyph.
    quad.uv = {glyph.uvMin, Vector2(glyph.uvMax.x, glyph.uvMin.y), glyph.uvMax,
               Vector2(glyph.uvMin.x, glyph.uvMax.y)};
    return quad;
}

// There is no default case, so a compiler that checks enum switches can point out a shape added
// later without a fill.
FlatFill FillOf(SpriteShape shape) {
    switch (shape) {
        case SpriteShape::Rectangle:
            return FlatFill::Solid;
        case SpriteShape::RoundedRectangle:
            return FlatFill::RoundedRectangle;
        case SpriteShape::Circle:
            return FlatFill::Ellipse;
        case SpriteShape::Star:
            return FlatFill::Star;
        case SpriteShape::Diamond:
            return FlatFill::Diamond;
    }
    return FlatFill::Solid;
}

FlatBatch::FlatBatch()
    : program_(kVertexShader, kFragmentShader),
      transformUniform_(program_.Uniform("uTransform")),
      atlasUniform_(program_.Uniform("uAtlas")) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    // The vertex array records the buffer bound at each glVertexAttribPointer call, so both binds
    // must come before the loop.
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    struct Attribute {
        GLint size;
        size_t offset;
    };
    // An entry's index is its shader location and its size counts floats. A new Vertex field needs
    // an entry here and an input in the vertex shader.
    const Attribute attributes[] = {{3, offsetof(Vertex, position)}, {2, offsetof(Vertex, uv)},
                                    {4, offsetof(Vertex, color)},    {2, offsetof(Vertex, local)},
                                    {2, offsetof(Vertex, halfSize)}, {2, offsetof(Vertex, shape)}};
    for (GLuint i = 0; i < std::size(attributes); ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, attributes[i].size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(attributes[i].offset));
    }
    glBindVertexArray(0);
}

FlatBatch::~FlatBatch() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void FlatBatch::Add(const FlatQuad& quad) {
    // Colour channels are only capped from above, while alpha is held to 0 to 1. A fully
    // transparent quad is then dropped before it costs any vertices.
    Color color{std::min(quad.color.r, 1.0f), std::min(quad.color.g, 1.0f),
                std::min(quad.color.b, 1.0f), std::clamp(quad.color.a, 0.0f, 1.0f)};
    if (color.a <= 0) return;
    // The fill travels as a float; the shader adds 0.5 and truncates to get the whole number back.
    Vector2 shape(static_cast<float>(quad.fill), quad.radius);
    // Two triangles, 0-1-2 and 0-2-3, share the diagonal. This needs the corners in order round
    // the quad.
    for (int i : {0, 1, 2, 0, 2, 3})
        vertices_.push_back({quad.corners[static_cast<size_t>(i)], quad.uv[static_cast<size_t>(i)],
                             color, quad.local[static_cast<size_t>(i)], quad.halfSize, shape});
}

void FlatBatch::Flush(const glm::mat4& transform, GLuint atlas) {
    // An empty batch returns before it changes any GL state.
    if (vertices_.empty()) return;
    program_.Use();
    glUniformMatrix4fv(transformUniform_, 1, GL_FALSE, glm::value_ptr(transform));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas);
    glUniform1i(atlasUniform_, 0);
    glBindVertexArray(vertexArray_);
    // The array buffer binding is not part of the vertex array's state, so the upload needs its
    // own bind.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The store is replaced on each flush, so a batch may be larger or smaller than the last one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    // Without this the next flush would draw these quads again. The vector keeps its capacity for
    // the next batch.
    vertices_.clear();
}

}  // namespace engine
