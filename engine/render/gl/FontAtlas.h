#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/gl/Gl.h"

namespace engine {

// The UI font's file: what fontconfig gives for DejaVu Sans, else the Debian package's path.
// Throws RenderError when neither is there.
std::string FindFontFile();

struct GlyphQuad {
    Vector2 min, max;      // in the caller's units, y up
    Vector2 uvMin, uvMax;  // in the atlas; uvMin goes with min
};

// A TrueType font baked once into a single-channel texture (Latin-1). Sizes are the height
// from the font's ascent to its descent, in whatever units the caller draws in.
class FontAtlas {
public:
    explicit FontAtlas(const std::string& fontFile);  // throws RenderError
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    float Ascent(float size) const { return ascent_ * size; }
    float Descent(float size) const { return descent_ * size; }  // below the baseline: negative
    float LineHeight(float size) const { return lineHeight_ * size; }
    float Advance(char32_t codepoint, float size) const;
    // The glyph drawn with its pen at `pen` on the baseline; false for a blank (a space).
    bool Quad(char32_t codepoint, const Vector2& pen, float size, GlyphQuad& out) const;
    GLuint texture() const { return texture_; }

private:
    struct Glyph {
        Vector2 offsetMin, offsetMax;  // from the pen, in baked pixels, y up
        Vector2 uvMin, uvMax;
        float advance = 0;
        bool blank = true;
    };
    const Glyph& Find(char32_t codepoint) const;

    std::vector<Glyph> glyphs_;                        // first codepoint kFirst
    float ascent_ = 0, descent_ = 0, lineHeight_ = 0;  // per unit of size
    GLuint texture_ = 0;
};

}  // namespace engine
