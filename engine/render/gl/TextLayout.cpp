/*
 * Turns text into positioned glyphs and inline sprites without drawing anything. PiecesOfText and
 * PiecesOfRuns decode strings into one flat list of pieces, each with its own size, and PlaceText
 * breaks that list into lines and centres them around a point. Widths, ascents and line heights
 * come from the FontAtlas, so the results are in the same units as the piece sizes, with y
 * pointing up.
 */
#include "engine/render/gl/TextLayout.h"

#include <algorithm>

#include "engine/render/gl/FontAtlas.h"

namespace engine {

namespace {

// Invalid bytes read as '?', so a broken string still shows where it is broken.
std::u32string DecodeUtf8(const std::string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many continuation bytes follow; -1 marks a byte that cannot
        // start a character.
        int extra = byte < 0x80           ? 0
                    : (byte >> 5) == 0x6  ? 1
                    : (byte >> 4) == 0xE  ? 2
                    : (byte >> 3) == 0x1E ? 3
                                          : -1;
        // A bad lead byte, or a sequence cut off by the end of the string, costs one byte and
        // yields one '?'. This check also keeps the loop below inside the string.
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
            out.push_back(U'?');
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte. For C3 A9, extra is 1 and the mask
        // 0x1F, leaving 3; then (3 << 6) | 0x29 = 0xE9, which is é.
        char32_t codepoint = extra == 0 ? byte : byte & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            valid = valid && (next & 0xC0) == 0x80;
            codepoint = (codepoint << 6) | (next & 0x3F);
        }
        out.push_back(valid ? codepoint : U'?');
        // After a bad continuation byte only the lead is skipped, so a valid character starting
        // inside the broken sequence is still read.
        i += valid ? static_cast<size_t>(extra) + 1 : 1;
    }
    return out;
}

struct Line {
    std::vector<TextPiece> pieces;
    float width = 0;
    float emptySize = 0;  // the size of a line with nothing on it
};

// A sprite is as wide as its size; a character's width comes from the font.
float AdvanceOf(const TextPiece& piece, const FontAtlas& font) {
    return piece.sprite >= 0 ? piece.size : font.Advance(piece.codepoint, piece.size);
}

bool IsSpace(const TextPiece& piece) {
    return piece.sprite < 0 && piece.codepoint == U' ';
}
bool IsNewline(const TextPiece& piece) {
    return piece.sprite < 0 && piece.codepoint == U'\n';
}

// Greedy wrapping: spaces are held back until the next word is measured, then either join the line
// with it or vanish at the break. With maxWidth 100, a line of 60, a space of 5 and a word of 40
// make 105, so the word opens a new line. Sprites count as parts of words. The result has at least
// one line, even for no pieces.
std::vector<Line> BreakLines(const std::vector<TextPiece>& pieces, const FontAtlas& font,
                             float maxWidth) {
    std::vector<Line> lines(1);
    std::vector<TextPiece> spaces;
    for (size_t i = 0; i < pieces.size();) {
        const TextPiece& piece = pieces[i];
        if (IsNewline(piece)) {
            // The newline's size goes to the lines on both sides of it, so a blank line still has
            // a height.
            lines.back().emptySize = piece.size;
            lines.push_back({});
            lines.back().emptySize = piece.size;
            spaces.clear();
            ++i;
            continue;
        }
        if (IsSpace(piece)) {
            spaces.push_back(piece);
            ++i;
            continue;
        }
        size_t end = i;
        float wordWidth = 0;
        while (end < pieces.size() && !IsSpace(pieces[end]) && !IsNewline(pieces[end]))
            wordWidth += AdvanceOf(pieces[end++], font);
        float spaceWidth = 0;
        for (const TextPiece& space : spaces) spaceWidth += AdvanceOf(space, font);
        Line* line = &lines.back();
        // An empty line accepts its first word whatever the width; otherwise an overlong word
        // would leave an empty line ahead of it. Spaces before that first word are dropped.
        if (!line->pieces.empty() && line->width + spaceWidth + wordWidth > maxWidth) {
            lines.push_back({});
            line = &lines.back();
        } else if (!line->pieces.empty()) {
            line->pieces.insert(line->pieces.end(), spaces.begin(), spaces.end());
            line->width += spaceWidth;
        }
        spaces.clear();
        line->pieces.insert(line->pieces.end(), pieces.begin() + static_cast<long>(i),
                            pieces.begin() + static_cast<long>(end));
        line->width += wordWidth;
        i = end;
    }
    return lines;
}

}  // namespace

std::vector<TextPiece> PiecesOfText(const std::string& utf8, float size) {
    std::vector<TextPiece> pieces;
    for (char32_t c : DecodeUtf8(utf8)) pieces.push_back({c, -1, size});
    return pieces;
}

std::vector<TextPiece> PiecesOfRuns(const std::vector<RichTextRun>& runs, float scale) {
    std::vector<TextPiece> pieces;
    for (const RichTextRun& run : runs) {
        if (run.kind == RichTextRun::Kind::Sprite) {
            pieces.push_back({0, run.spriteIndex, run.size * scale});
            continue;
        }
        for (char32_t c : DecodeUtf8(run.text)) pieces.push_back({c, -1, run.size * scale});
    }
    return pieces;
}

TextPlacement PlaceText(const std::vector<TextPiece>& pieces, const FontAtlas& font,
                        const Vector2& center, float maxWidth) {
    std::vector<Line> lines = BreakLines(pieces, font, maxWidth);
    struct Metrics {
        float height, ascent;
    };
    std::vector<Metrics> metrics;
    float blockHeight = 0;
    for (const Line& line : lines) {
        Metrics m{font.LineHeight(line.emptySize), font.Ascent(line.emptySize)};
        // The empty-line size counts only where there are no pieces; otherwise the tallest piece
        // sets the height and ascent.
        if (!line.pieces.empty()) m = {0, 0};
        for (const TextPiece& piece : line.pieces) {
            m.height = std::max(m.height, font.LineHeight(piece.size));
            m.ascent = std::max(m.ascent, font.Ascent(piece.size));
        }
        metrics.push_back(m);
        blockHeight += m.height;
    }

    TextPlacement placement;
    // Lines are stacked downwards from the top of the block. For heights 20 and 30 around y = 100,
    // the first line starts at 125 and the second at 105.
    float top = center.y + blockHeight / 2;
    for (size_t i = 0; i < lines.size(); ++i) {
        float baseline = top - metrics[i].ascent;
        float x = center.x - lines[i].width / 2;
        for (const TextPiece& piece : lines[i].pieces) {
            if (piece.sprite >= 0) {
                // A sprite is centred halfway between the font's ascent and descent at its size.
                // It is drawn at 85% of the width it advances, which leaves a gap on both sides.
                float middle = baseline + (font.Ascent(piece.size) + font.Descent(piece.size)) / 2;
                placement.sprites.push_back(
                    {piece.sprite, {x + piece.size / 2, middle}, piece.size * 0.85f});
            } else {
                placement.glyphs.push_back({piece.codepoint, {x, baseline}, piece.size});
            }
            x += AdvanceOf(piece, font);
        }
        top -= metrics[i].height;
    }
    return placement;
}

}  // namespace engine
