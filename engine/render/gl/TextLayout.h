#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/ui/RichText.h"

namespace engine {

class FontAtlas;

// One character or inline sprite of a text, at its size in drawing units.
struct TextPiece {
    char32_t codepoint = 0;  // 0 for a sprite
    int sprite = -1;
    float size = 0;
};

std::vector<TextPiece> PiecesOfText(const std::string& utf8, float size);
// The runs of a rich text label, their sizes times `scale`.
std::vector<TextPiece> PiecesOfRuns(const std::vector<RichTextRun>& runs, float scale);

struct PlacedGlyph {
    char32_t codepoint;
    Vector2 pen;  // on the baseline
    float size;
};

struct PlacedSprite {
    int index;
    Vector2 center;
    float size;
};

struct TextPlacement {
    std::vector<PlacedGlyph> glyphs;
    std::vector<PlacedSprite> sprites;
};

// Lines break at newlines and, beyond `maxWidth`, between words (a longer word keeps its
// line); each line is centred on center.x and the block on center.y.
TextPlacement PlaceText(const std::vector<TextPiece>& pieces, const FontAtlas& font,
                        const Vector2& center, float maxWidth);

}  // namespace engine
