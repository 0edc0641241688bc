/*
 * Turns the canvases into flat quads in screen pixels and draws them in one flush over the
 * finished world. LayoutCanvases supplies each element's rectangle, scale and alpha; DrawCanvases
 * looks at the components on its object and hands each enabled one to the matching Add function.
 * Those functions only append to the FlatBatch, so the order of the calls decides what covers
 * what. The batch must hold no world quads by then, because the flush applies a screen projection.
 */
#include "engine/render/gl/UIPass.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/gl/FlatBatch.h"
#include "engine/render/gl/FontAtlas.h"
#include "engine/render/gl/TextLayout.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"

namespace engine {

namespace {

Color WithAlpha(Color color, float alpha) {
    color.a *= alpha;
    return color;
}

// How a button's state shows on its image.
Color ButtonTint(const Button& button, Color color) {
    // The first matching state wins: not pressable, then held, then hovered. A channel of 0.5
    // becomes 0.35 when held and 0.65 when hovered, a step 30% of the way to white.
    if (!button.IsPressable()) return WithAlpha(color, 0.5f);
    if (button.heldByPointer()) return {color.r * 0.7f, color.g * 0.7f, color.b * 0.7f, color.a};
    if (button.hoveredByPointer())
        return {color.r + (1 - color.r) * 0.3f, color.g + (1 - color.g) * 0.3f,
                color.b + (1 - color.b) * 0.3f, color.a};
    return color;
}

// An icon keeps its square shape: it fills the largest square in the middle of its rect.
void AddIcon(const std::vector<SpriteLayer>& layers, const UIElement& element, Color tint,
             FlatBatch& flat) {
    // In a rect of 100 by 60 the square is 60 wide and starts 30 left of and below the centre.
    // Layer bounds are fractions of that square.
    float side = std::min(element.size().x, element.size().y);
    Vector2 origin = element.center() - Vector2(side / 2);
    for (const SpriteLayer& layer : layers) {
        Vector2 min = origin + layer.min * side, max = origin + layer.max * side;
        float radius = 0.3f * std::min(max.x - min.x, max.y - min.y);
        flat.Add(RectQuad(min, max, TintedColor(layer.color, tint), FillOf(layer.shape), radius));
    }
}

void AddImage(const Image& image, const UIElement& element, FlatBatch& flat) {
    if (const std::vector<SpriteLayer>& icon = IconLayers(image.sprite); !icon.empty()) {
        Color tint = WithAlpha(image.color, element.alpha);
        if (const auto* button = image.gameObject().GetComponent<Button>())
            tint = ButtonTint(*button, tint);
        AddIcon(icon, element, tint, flat);
        return;
    }
    SpriteLook look = LookOfSprite(image.sprite);
    Color color = WithAlpha(TintedColor(look.color, image.color), element.alpha);
    if (const auto* button = image.gameObject().GetComponent<Button>())
        color = ButtonTint(*button, color);
    Vector2 size = element.size();
    // A quarter of the shorter side, capped at 24 canvas units: at scale 1 a 200 by 60 image gets
    // 15, and a 400 by 200 one gets 24.
    float radius = std::min(0.25f * std::min(size.x, size.y), 24 * element.scale.y);
    FlatQuad quad = RectQuad(element.min, element.max, color, FillOf(look.shape), radius);
    // Filled from the left: the quad is cut short but the shape keeps the whole rect.
    float right = element.min.x + size.x * image.fillAmount();
    // Corners 1 and 2 are the right-hand ones. For a rect from x = 100 to 300 filled to 0.25, the
    // edge moves to 150 and its local x to 150 - 200 = -50, so the outline is still measured from
    // the full rect's centre.
    quad.corners[1].x = quad.corners[2].x = right;
    quad.local[1].x = quad.local[2].x = right - element.center().x;
    // At zero fill the quad has no width and is left out.
    if (right > element.min.x) flat.Add(quad);
}

// Wraps the pieces to the element's width and centres them in it. Glyphs take the label's colour;
// inline sprites keep their own and take only the alpha.
void AddText(const std::vector<TextPiece>& pieces, const UIElement& element, Color color,
             const FontAtlas& font, FlatBatch& flat) {
    TextPlacement placement = PlaceText(pieces, font, element.center(), element.size().x);
    color.a *= element.alpha;
    // A soft drop shadow keeps light text readable on light backgrounds.
    for (bool shadow : {true, false}) {
        for (const PlacedGlyph& glyph : placement.glyphs) {
            // The drop is 5% of the glyph size but at least 1: size 40 gives 2, and size 10 gives
            // 1 instead of 0.5.
            float drop = shadow ? std::max(1.0f, glyph.size * 0.05f) : 0;
            GlyphQuad g;
            // Quad returning false means there is nothing to draw for this character; its advance
            // is already part of the placement.
            if (!font.Quad(glyph.codepoint, glyph.pen + Vector2(drop, -drop), glyph.size, g))
                continue;
            flat.Add(GlyphQuadOf(g, shadow ? Color{0, 0, 0, color.a * 0.45f} : color));
        }
    }
    for (const PlacedSprite& sprite : placement.sprites) {
        SpriteLook look = LookOfInlineSprite(sprite.index);
        Vector2 half(sprite.size / 2);
        flat.Add(RectQuad(sprite.center - half, sprite.center + half,
                          WithAlpha(look.color, color.a), FillOf(look.shape)));
    }
}

// Base and knob offsets are in canvas units, so both are multiplied by the element's scale. The
// knob is half as wide as the base and is added second, to lie on top.
void AddJoystick(const Joystick& joystick, const UIElement& element, FlatBatch& flat) {
    if (!joystick.baseVisible()) return;
    Vector2 base = element.center() + joystick.baseCenter() * element.scale;
    Vector2 baseHalf = Vector2(joystick.baseSize / 2) * element.scale;
    Vector2 knob = base + joystick.knobOffset() * element.scale;
    Vector2 knobHalf = baseHalf * 0.5f;
    flat.Add(RectQuad(base - baseHalf, base + baseHalf, {1, 1, 1, 0.35f * element.alpha},
                      FlatFill::Ellipse));
    flat.Add(RectQuad(knob - knobHalf, knob + knobHalf, {1, 1, 1, 0.85f * element.alpha},
                      FlatFill::Ellipse));
}

}  // namespace

void DrawCanvases(const Scene& scene, const Screen& screen, FlatBatch& flat,
                  const FontAtlas& font) {
    // Several components on one object are drawn in the order of these checks: image, label, rich
    // label, joystick.
    for (const UIElement& element : LayoutCanvases(scene, screen)) {
        const SceneObject& object = *element.object;
        if (const auto* image = object.GetComponent<Image>(); image && image->enabled())
            AddImage(*image, element, flat);
        if (const auto* label = object.GetComponent<TextLabel>(); label && label->enabled())
            AddText(PiecesOfText(label->text, label->fontSize * element.scale.y), element,
                    label->color, font, flat);
        if (const auto* label = object.GetComponent<RichTextLabel>(); label && label->enabled())
            AddText(PiecesOfRuns(label->Runs(), element.scale.y), element, label->color, font,
                    flat);
        if (const auto* joystick = object.GetComponent<Joystick>(); joystick && joystick->enabled())
            AddJoystick(*joystick, element, flat);
    }
    // The world pass leaves the depth test on, which could hide the interface behind nearby
    // geometry.
    glDisable(GL_DEPTH_TEST);
    flat.Flush(
        glm::ortho(0.0f, static_cast<float>(screen.width), 0.0f, static_cast<float>(screen.height)),
        font.texture());
}

}  // namespace engine
