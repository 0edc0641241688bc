/*
 * Draws the world through the main camera in two stages that share one view-projection matrix. Lit
 * meshes go first, opaque ones writing depth, then see-through ones from far to near without
 * writing it. Sprites, lines, labels and particles are turned into world-space quads on the CPU,
 * gathered in the FlatBatch and flushed once at the end. Those quads are tested against the opaque
 * meshes' depth but write none, so among themselves they appear in the order they were added.
 */
#include "engine/render/gl/WorldPass.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <numbers>

#include "engine/camera/Camera.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/platform/Platform.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/gl/FlatBatch.h"
#include "engine/render/gl/FontAtlas.h"
#include "engine/render/gl/TextLayout.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// Interpolation and scaling change a normal's length, so the fragment shader normalises it again.
constexpr const char* kLitVertexShader = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec3 vWorld;
void main() {
    vNormal = uNormalMatrix * aNormal;
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
)";

// The sun, then each lamp: full strength at the lamp, fading smoothly to nothing at its
// range; a spot lamp only inside its cone. The emission is added on top, unlit.
constexpr const char* kLitFragmentShader = R"(#define MAX_LAMPS 8
in vec3 vNormal;
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uTowardsLight;
uniform int uLampCount;
uniform vec3 uLampPosition[MAX_LAMPS];
uniform vec3 uLampColor[MAX_LAMPS];
uniform float uLampRange[MAX_LAMPS];
uniform vec3 uLampDirection[MAX_LAMPS];
uniform float uLampCosHalfAngle[MAX_LAMPS];
out vec4 fragColor;
void main() {
    vec3 normal = normalize(vNormal);
    vec3 light = vec3(0.45 + 0.55 * max(dot(normal, uTowardsLight), 0.0));
    for (int i = 0; i < uLampCount; ++i) {
        vec3 towards = uLampPosition[i] - vWorld;
        float distance = length(towards);
        if (distance >= uLampRange[i]) continue;
        vec3 direction = towards / max(distance, 1e-4);
        if (dot(-direction, uLampDirection[i]) < uLampCosHalfAngle[i]) continue;
        float fade = 1.0 - (distance * distance) / (uLampRange[i] * uLampRange[i]);
        light += uLampColor[i] * fade * fade * max(dot(normal, direction), 0.0);
    }
    fragColor = vec4(uColor.rgb * light + uEmission, uColor.a);
}
)";

// As many lamps as the shader takes; further ones give no light.
constexpr int kMaxLamps = 8;

// The sun: high, a little to the right and behind the usual camera, which looks along +z.
const Vector3 kTowardsLight = glm::normalize(Vector3(0.35f, 0.85f, -0.4f));

// The product applies right to left: scale, then rotation, then translation. With scale 2, no
// rotation and position {5, 0, 0}, the point {1, 0, 0} lands at {7, 0, 0}.
glm::mat4 ModelMatrix(const Transform& t) {
    return glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation()) *
           glm::scale(glm::mat4(1), t.lossyScale());
}

// The matrix takes world points to clip space. Position and forward give the depth for sorting
// meshes, position also turns lines to the viewer, and right and up do so for particles.
struct View {
    glm::mat4 viewProjection;
    Vector3 position, right, up, forward;
};

// The view matrix is the inverse of the camera's position and rotation; its scale is left out, so
// scaling the camera object does not distort the picture. The field of view is the vertical one,
// and the projection gives depths from -1 to 1, as OpenGL clips them.
View ViewOf(const Camera& camera, const Screen& screen) {
    const Transform& t = camera.transform();
    glm::mat4 view =
        glm::inverse(glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation()));
    // A height of 0 counts as 1, which avoids a division by zero.
    float aspect =
        static_cast<float>(screen.width) / static_cast<float>(std::max(screen.height, 1));
    // Left-handed, like the camera's own screen-point maths.
    glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), aspect,
                                                 camera.nearClipPlane, camera.farClipPlane);
    return {projection * view, t.position(), t.right(), t.up(), t.forward()};
}

// Drops w without dividing by it, which is right for model matrices but not for a perspective
// projection.
Vector3 Transformed(const glm::mat4& matrix, const Vector3& point) {
    return Vector3(matrix * glm::vec4(point, 1));
}

void AddSprite(const SpriteRenderer& sprite, FlatBatch& flat) {
    const Transform& t = sprite.transform();
    glm::mat4 model = ModelMatrix(t);
    // A negative scale mirrors the corners through the model matrix, but the shader needs positive
    // half sizes.
    Vector3 scale = glm::abs(t.lossyScale());
    SpriteLook look = LookOfSprite(sprite.sprite);
    FlatQuad quad = RectQuad({-0.5f, -0.5f}, {0.5f, 0.5f}, TintedColor(look.color, sprite.color),
                             FillOf(look.shape));
    // The shape is measured in world units instead of the unit square, so corners stay round on a
    // stretched sprite. Scale {4, 1} gives half {2, 0.5} and a radius of 0.25, a quarter of the
    // shorter side.
    Vector2 half(scale.x / 2, scale.y / 2);
    quad.halfSize = half;
    quad.local = {-half, Vector2(half.x, -half.y), half, Vector2(-half.x, half.y)};
    quad.radius = 0.25f * 2 * std::min(half.x, half.y);
    for (Vector3& corner : quad.corners) corner = Transformed(model, corner);
    flat.Add(quad);
}

// A line's colour changes along it in this many steps per segment.
constexpr int kLinePieces = 8;

// Builds a ribbon that faces the eye. The first loop measures the whole line, because width and
// colour depend on the fraction of that length already covered; the second cuts each segment into
// pieces and adds one quad for each.
void AddLine(const LineRenderer& line, const Vector3& eye, FlatBatch& flat) {
    const std::vector<Vector3>& points = line.points;
    size_t segments = line.SegmentCount();
    float total = 0;
    for (size_t i = 0; i < segments; ++i) total += glm::length(line.SegmentEnd(i) - points[i]);
    auto halfWidth = [&](float t) {
        return (line.startWidth + (line.endWidth - line.startWidth) * t) / 2;
    };
    float along = 0;
    for (size_t i = 0; i < segments; ++i) {
        Vector3 a = points[i], b = line.SegmentEnd(i);
        float length = glm::length(b - a);
        // The cross product is perpendicular to both the segment and the direction to the eye, so
        // the ribbon turns its broad face to the viewer.
        Vector3 side = glm::cross(b - a, eye - (a + b) * 0.5f);
        // Advanced before the skip below, so a skipped segment still counts in the fractions of
        // those after it.
        float start = along;
        along += length;
        // The side vanishes when the segment has no length or points straight at the eye, and
        // normalising it would then divide by nearly zero.
        if (glm::length(side) < 1e-6f) continue;
        side = glm::normalize(side);
        for (int piece = 0; piece < kLinePieces; ++piece) {
            float f0 = static_cast<float>(piece) / kLinePieces;
            float f1 = static_cast<float>(piece + 1) / kLinePieces;
            // With segments of length 2 and 6, the middle of the second is at (2 + 6 * 0.5) / 8 =
            // 0.625 of the line.
            auto fraction = [&](float f) { return total > 0 ? (start + length * f) / total : 0; };
            Vector3 p0 = a + (b - a) * f0, p1 = a + (b - a) * f1;
            // Widths are taken at both ends of a piece, so neighbouring pieces of a segment meet
            // without a step. A quad has a single colour, so that is taken at its middle.
            Vector3 side0 = side * halfWidth(fraction(f0)), side1 = side * halfWidth(fraction(f1));
            Color color = MixedColor(line.startColor, line.endColor, fraction((f0 + f1) / 2));
            FlatQuad quad = RectQuad({0, 0}, {1, 1}, color, FlatFill::Solid);
            // RectQuad's corners are only placeholders; these run round the piece, out along one
            // side and back along the other.
            quad.corners = {p0 - side0, p1 - side1, p1 + side1, p0 + side0};
            flat.Add(quad);
        }
    }
}

void AddWorldText(const TextLabel3D& label, const FontAtlas& font, FlatBatch& flat) {
    glm::mat4 model = ModelMatrix(label.transform());
    // The huge width leaves newlines as the only line breaks in practice. The text is laid out
    // around the origin, so the model matrix centres it on the object.
    TextPlacement placement =
        PlaceText(PiecesOfText(label.text, label.worldSize()), font, {0, 0}, 1e9f);
    for (const PlacedGlyph& glyph : placement.glyphs) {
        GlyphQuad g;
        // False means a blank glyph, which has nothing to draw.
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
    // Rejecting a lifetime of 0 or less also protects the division below.
    if (!effect.isPlaying() || effect.lifetime <= 0 || age < 0 || age > effect.lifetime) return;
    float progress = static_cast<float>(age / effect.lifetime);
    Vector3 center = effect.transform().position();
    int count = std::max(effect.emissionCount, 0);
    // The golden angle, about 2.4 radians. Turning by it from fleck to fleck spreads them round
    // the sphere without visible rows.
    float golden = std::numbers::pi_v<float> * (3 - std::sqrt(5.0f));
    for (int i = 0; i < count; ++i) {
        // Heights are evenly spaced: four flecks get y 0.75, 0.25, -0.25 and -0.75.
        float y =
            count == 1 ? 0 : 1 - 2 * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        // The radius of the unit sphere at height y, so the direction has length 1. The max keeps
        // rounding from giving the root a negative number.
        float ring = std::sqrt(std::max(0.0f, 1 - y * y));
        float turn = golden * static_cast<float>(i);
        Vector3 direction(ring * std::cos(turn), y, ring * std::sin(turn));
        // Over the lifetime a fleck moves from 0.3 to 2 times startSize from the centre, while its
        // half width shrinks from 0.25 to 0.1 times startSize.
        Vector3 position = center + direction * (effect.startSize * (0.3f + 1.7f * progress));
        float half = effect.startSize * 0.25f * (1 - 0.6f * progress);
        Color color = effect.color;
        color.a *= 1 - progress;
        FlatQuad quad = RectQuad({-half, -half}, {half, half}, color, FlatFill::Ellipse);
        // The corners serve as offsets along the camera's right and up, so each fleck faces the
        // view whatever the effect's rotation.
        for (Vector3& corner : quad.corners)
            corner = position + view.right * corner.x + view.up * corner.y;
        flat.Add(quad);
    }
}

}  // namespace

// The locations are looked up once, as they stay fixed for a linked program. The name of a uniform
// array gives its first element, from which SetLamps fills the rest.
WorldPass::WorldPass()
    : lit_(kLitVertexShader, kLitFragmentShader),
      modelUniform_(lit_.Uniform("uModel")),
      viewProjectionUniform_(lit_.Uniform("uViewProjection")),
      normalMatrixUniform_(lit_.Uniform("uNormalMatrix")),
      colorUniform_(lit_.Uniform("uColor")),
      emissionUniform_(lit_.Uniform("uEmission")),
      lightUniform_(lit_.Uniform("uTowardsLight")),
      lampCountUniform_(lit_.Uniform("uLampCount")),
      lampPositionUniform_(lit_.Uniform("uLampPosition")),
      lampColorUniform_(lit_.Uniform("uLampColor")),
      lampRangeUniform_(lit_.Uniform("uLampRange")),
      lampDirectionUniform_(lit_.Uniform("uLampDirection")),
      lampCosHalfAngleUniform_(lit_.Uniform("uLampCosHalfAngle")) {}

// Needs lit_ in use, since glUniform calls write to the current program.
void WorldPass::SetLamps(const Scene& scene) {
    std::vector<Vector3> positions, colors, directions;
    std::vector<float> ranges, cosHalfAngles;
    for (const Light* light : scene.FindObjectsOfType<Light>()) {
        // Written as a negation so that a NaN range is skipped too. The shader divides by the
        // range squared. Lamps skipped here take none of the slots.
        if (!light->enabled() || !(light->range > 0)) continue;
        // The arrays must not outgrow the shader's MAX_LAMPS, so the two limits have to change
        // together.
        if (static_cast<int>(positions.size()) == kMaxLamps) break;
        const Transform& t = light->transform();
        positions.push_back(t.position());
        colors.push_back(Vector3(light->color.r, light->color.g, light->color.b) *
                         std::max(light->intensity, 0.0f));
        ranges.push_back(light->range);
        // The shader compares the cosine of the angle off this direction with that of half the
        // cone: a spotAngle of 60 gives cos 30, about 0.866.
        directions.push_back(t.forward());
        // A point lamp shines everywhere: any direction passes a cosine of -2.
        cosHalfAngles.push_back(light->lightType == LightType::Spot
                                    ? std::cos(glm::radians(light->spotAngle / 2))
                                    : -2.0f);
    }
    auto count = static_cast<GLsizei>(positions.size());
    // Set even when it is 0, or the lamps of the previous frame would go on shining. The return
    // then avoids taking the first element of empty vectors.
    glUniform1i(lampCountUniform_, count);
    if (count == 0) return;
    glUniform3fv(lampPositionUniform_, count, glm::value_ptr(positions[0]));
    glUniform3fv(lampColorUniform_, count, glm::value_ptr(colors[0]));
    glUniform1fv(lampRangeUniform_, count, ranges.data());
    glUniform3fv(lampDirectionUniform_, count, glm::value_ptr(directions[0]));
    glUniform1fv(lampCosHalfAngleUniform_, count, cosHalfAngles.data());
}

void WorldPass::Draw(const Scene& scene, const Screen& screen, FlatBatch& flat,
                     const FontAtlas& font) {
    const Camera* camera = FindMainCamera(scene);
    if (!camera) return;
    View view = ViewOf(*camera, screen);

    std::vector<const MeshRenderer*> opaque, seeThrough;
    for (const MeshRenderer* mesh : scene.FindObjectsOfType<MeshRenderer>())
        if (mesh->enabled()) (mesh->color.a < 1 ? seeThrough : opaque).push_back(mesh);
    // Depth is measured along the view direction to the object's position, so a large see-through
    // mesh is sorted by its origin, not its nearest point.
    auto depth = [&](const MeshRenderer* mesh) {
        return glm::dot(mesh->transform().position() - view.position, view.forward);
    };
    std::sort(seeThrough.begin(), seeThrough.end(),
              [&](const MeshRenderer* a, const MeshRenderer* b) { return depth(a) > depth(b); });

    glEnable(GL_DEPTH_TEST);
    // Equal depths pass, so a surface drawn later in the same plane still shows.
    glDepthFunc(GL_LEQUAL);
    lit_.Use();
    glUniformMatrix4fv(viewProjectionUniform_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(lightUniform_, 1, glm::value_ptr(kTowardsLight));
    SetLamps(scene);
    auto drawMesh = [&](const MeshRenderer& mesh) {
        glm::mat4 model = ModelMatrix(mesh.transform());
        // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2
        // halves a normal's x. The 3 by 3 part leaves out the translation.
        glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
        glUniformMatrix4fv(modelUniform_, 1, GL_FALSE, glm::value_ptr(model));
        glUniformMatrix3fv(normalMatrixUniform_, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        Color c = mesh.texture.empty() ? mesh.color
                                       : TintedColor(LookOfSprite(mesh.texture).color, mesh.color);
        glUniform4f(colorUniform_, std::min(c.r, 1.0f), std::min(c.g, 1.0f), std::min(c.b, 1.0f),
                    std::clamp(c.a, 0.0f, 1.0f));
        // The glow is kept from going negative but not capped at 1, unlike the base colour above.
        const Color& e = mesh.emission ? mesh.emissionColor : Color{0, 0, 0, 1};
        glUniform3f(emissionUniform_, std::max(e.r, 0.0f), std::max(e.g, 0.0f),
                    std::max(e.b, 0.0f));
        const MeshFilter* filter = mesh.GetComponent<MeshFilter>();
        // builtMesh builds nothing, so a filter whose mesh is not built yet leaves the renderer's
        // own shape to be drawn.
        const Mesh* edited = filter ? filter->builtMesh() : nullptr;
        (edited ? meshes_.For(*edited) : meshes_.For(mesh)).Draw();
    };
    glDepthMask(GL_TRUE);
    for (const MeshRenderer* mesh : opaque) drawMesh(*mesh);
    // See-through meshes are still hidden by opaque ones, but without depth writes they cannot
    // hide what is drawn after them.
    glDepthMask(GL_FALSE);
    for (const MeshRenderer* mesh : seeThrough) drawMesh(*mesh);
    // Must follow both loops, because it frees the editable meshes that this frame has not drawn.
    meshes_.EndFrame();

    for (const SpriteRenderer* sprite : scene.FindObjectsOfType<SpriteRenderer>())
        if (sprite->enabled()) AddSprite(*sprite, flat);
    for (const LineRenderer* line : scene.FindObjectsOfType<LineRenderer>())
        if (line->enabled()) AddLine(*line, view.position, flat);
    for (const TextLabel3D* label : scene.FindObjectsOfType<TextLabel3D>())
        if (label->enabled()) AddWorldText(*label, font, flat);
    double now = scene.platform().time.time;
    for (const ParticleEffect* effect : scene.FindObjectsOfType<ParticleEffect>())
        if (effect->enabled()) AddParticles(*effect, now, view, flat);
    // The quads' corners are already in world space, so the view-projection matrix is the whole
    // transform.
    flat.Flush(view.viewProjection, font.texture());
    // Clearing the depth buffer obeys this mask, so leaving it off would make a later clear do
    // nothing.
    glDepthMask(GL_TRUE);
}

}  // namespace engine
