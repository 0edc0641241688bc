#include "engine/render/gl/WorldPass.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <numbers>

#include "engine/camera/Camera.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/platform/Platform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/gl/FlatBatch.h"
#include "engine/render/gl/FontAtlas.h"
#include "engine/render/gl/TextLayout.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

constexpr const char* kLitVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
void main() {
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

constexpr const char* kLitFragmentShader = R"(#version 330 core
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uTowardsLight;
out vec4 fragColor;
void main() {
    float light = max(dot(normalize(vNormal), uTowardsLight), 0.0);
    fragColor = vec4(uColor.rgb * (0.45 + 0.55 * light), uColor.a);
}
)";

// The sun: high, a little to the right and behind the usual camera, which looks along +z.
const Vector3 kTowardsLight = glm::normalize(Vector3(0.35f, 0.85f, -0.4f));

// Text in the world is a tenth of its font size tall, in world units.
constexpr float kWorldTextScale = 0.1f;

glm::mat4 ModelMatrix(const Transform& t) {
    return glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation()) *
           glm::scale(glm::mat4(1), t.lossyScale());
}

struct View {
    glm::mat4 viewProjection;
    Vector3 position, right, up, forward;
};

View ViewOf(const Camera& camera, const Screen& screen) {
    const Transform& t = camera.transform();
    glm::mat4 view =
        glm::inverse(glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation()));
    float aspect =
        static_cast<float>(screen.width) / static_cast<float>(std::max(screen.height, 1));
    // Left-handed, like the camera's own screen-point maths.
    glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), aspect,
                                                 camera.nearClipPlane, camera.farClipPlane);
    return {projection * view, t.position(), t.right(), t.up(), t.forward()};
}

Vector3 Transformed(const glm::mat4& matrix, const Vector3& point) {
    return Vector3(matrix * glm::vec4(point, 1));
}

Color Tinted(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

void AddSprite(const SpriteRenderer& sprite, FlatBatch& flat) {
    const Transform& t = sprite.transform();
    glm::mat4 model = ModelMatrix(t);
    Vector3 scale = glm::abs(t.lossyScale());
    SpriteLook look = LookOfSprite(sprite.sprite);
    FlatQuad quad = RectQuad({-0.5f, -0.5f}, {0.5f, 0.5f}, Tinted(look.color, sprite.color),
                             FillOf(look.shape));
    Vector2 half(scale.x / 2, scale.y / 2);
    quad.halfSize = half;
    quad.local = {-half, Vector2(half.x, -half.y), half, Vector2(-half.x, half.y)};
    quad.radius = 0.25f * 2 * std::min(half.x, half.y);
    for (Vector3& corner : quad.corners) corner = Transformed(model, corner);
    flat.Add(quad);
}

void AddLine(const LineRenderer& line, const Vector3& eye, FlatBatch& flat) {
    size_t segments = line.SegmentCount();
    for (size_t i = 0; i < segments; ++i) {
        Vector3 a = line.points[i], b = line.points[(i + 1) % line.points.size()];
        Vector3 side = glm::cross(b - a, eye - (a + b) * 0.5f);
        if (glm::length(side) < 1e-6f) continue;
        side = glm::normalize(side);
        float n = static_cast<float>(segments);
        Vector3 sideA = side * (line.WidthAt(static_cast<float>(i) / n) / 2);
        Vector3 sideB = side * (line.WidthAt(static_cast<float>(i + 1) / n) / 2);
        FlatQuad quad = RectQuad({0, 0}, {1, 1}, line.color, FlatFill::Solid);
        quad.corners = {a - sideA, b - sideB, b + sideB, a + sideA};
        flat.Add(quad);
    }
}

void AddWorldText(const TextLabel3D& label, const FontAtlas& font, FlatBatch& flat) {
    glm::mat4 model = ModelMatrix(label.transform());
    TextPlacement placement =
        PlaceText(PiecesOfText(label.text, label.fontSize * kWorldTextScale), font, {0, 0}, 1e9f);
    for (const PlacedGlyph& glyph : placement.glyphs) {
        GlyphQuad g;
        if (!font.Quad(glyph.codepoint, glyph.pen, glyph.size, g)) continue;
        FlatQuad quad = GlyphQuadOf(g, label.color);
        for (Vector3& corner : quad.corners) corner = Transformed(model, corner);
        flat.Add(quad);
    }
}

// A burst of round flecks flying out from the effect and fading over its lifetime. Where
// each fleck goes is fixed by its number, so a frame always draws the same.
void AddParticles(const ParticleEffect& effect, double now, const View& view, FlatBatch& flat) {
    double age = now - effect.startedAt();
    if (!effect.isPlaying() || effect.lifetime <= 0 || age < 0 || age > effect.lifetime) return;
    float progress = static_cast<float>(age / effect.lifetime);
    Vector3 center = effect.transform().position();
    int count = std::max(effect.emissionCount, 0);
    float golden = std::numbers::pi_v<float> * (3 - std::sqrt(5.0f));
    for (int i = 0; i < count; ++i) {
        float y =
            count == 1 ? 0 : 1 - 2 * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        float ring = std::sqrt(std::max(0.0f, 1 - y * y));
        float turn = golden * static_cast<float>(i);
        Vector3 direction(ring * std::cos(turn), y, ring * std::sin(turn));
        Vector3 position = center + direction * (effect.startSize * (0.3f + 1.7f * progress));
        float half = effect.startSize * 0.25f * (1 - 0.6f * progress);
        Color color = effect.color;
        color.a *= 1 - progress;
        FlatQuad quad = RectQuad({-half, -half}, {half, half}, color, FlatFill::Ellipse);
        for (Vector3& corner : quad.corners)
            corner = position + view.right * corner.x + view.up * corner.y;
        flat.Add(quad);
    }
}

}  // namespace

WorldPass::WorldPass()
    : lit_(kLitVertexShader, kLitFragmentShader),
      modelUniform_(lit_.Uniform("uModel")),
      viewProjectionUniform_(lit_.Uniform("uViewProjection")),
      normalMatrixUniform_(lit_.Uniform("uNormalMatrix")),
      colorUniform_(lit_.Uniform("uColor")),
      lightUniform_(lit_.Uniform("uTowardsLight")) {}

void WorldPass::Draw(const Scene& scene, const Screen& screen, FlatBatch& flat,
                     const FontAtlas& font) {
    const Camera* camera = FindMainCamera(scene);
    if (!camera) return;
    View view = ViewOf(*camera, screen);

    std::vector<const MeshRenderer*> opaque, seeThrough;
    for (const MeshRenderer* mesh : scene.FindObjectsOfType<MeshRenderer>())
        if (mesh->enabled()) (mesh->color.a < 1 ? seeThrough : opaque).push_back(mesh);
    auto depth = [&](const MeshRenderer* mesh) {
        return glm::dot(mesh->transform().position() - view.position, view.forward);
    };
    std::sort(seeThrough.begin(), seeThrough.end(),
              [&](const MeshRenderer* a, const MeshRenderer* b) { return depth(a) > depth(b); });

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    lit_.Use();
    glUniformMatrix4fv(viewProjectionUniform_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(lightUniform_, 1, glm::value_ptr(kTowardsLight));
    auto drawMesh = [&](const MeshRenderer& mesh) {
        glm::mat4 model = ModelMatrix(mesh.transform());
        glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
        glUniformMatrix4fv(modelUniform_, 1, GL_FALSE, glm::value_ptr(model));
        glUniformMatrix3fv(normalMatrixUniform_, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        const Color& c = mesh.color;
        glUniform4f(colorUniform_, std::min(c.r, 1.0f), std::min(c.g, 1.0f), std::min(c.b, 1.0f),
                    std::clamp(c.a, 0.0f, 1.0f));
        meshes_.For(mesh).Draw();
    };
    glDepthMask(GL_TRUE);
    for (const MeshRenderer* mesh : opaque) drawMesh(*mesh);
    glDepthMask(GL_FALSE);
    for (const MeshRenderer* mesh : seeThrough) drawMesh(*mesh);

    for (const SpriteRenderer* sprite : scene.FindObjectsOfType<SpriteRenderer>())
        if (sprite->enabled()) AddSprite(*sprite, flat);
    for (const LineRenderer* line : scene.FindObjectsOfType<LineRenderer>())
        if (line->enabled()) AddLine(*line, view.position, flat);
    for (const TextLabel3D* label : scene.FindObjectsOfType<TextLabel3D>())
        if (label->enabled()) AddWorldText(*label, font, flat);
    double now = scene.platform().time.time;
    for (const ParticleEffect* effect : scene.FindObjectsOfType<ParticleEffect>())
        if (effect->enabled()) AddParticles(*effect, now, view, flat);
    flat.Flush(view.viewProjection, font.texture());
    glDepthMask(GL_TRUE);
}

}  // namespace engine
