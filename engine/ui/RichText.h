#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One piece of a rich text string, ready to draw: a run of plain text at one size, or an
// inline sprite.
struct RichTextRun {
    enum class Kind { Text, Sprite };
    Kind kind = Kind::Text;
    std::string text;      // Text: the characters, tags removed
    float size = 0;        // the font size in effect (a sprite is drawn to fit it)
    int spriteIndex = -1;  // Sprite: the index in the label's sprite sheet

    static RichTextRun Text(std::string text, float size) {
        return {Kind::Text, std::move(text), size, -1};
    }
    static RichTextRun Sprite(int index, float size) { return {Kind::Sprite, {}, size, index}; }
    bool operator==(const RichTextRun&) const = default;
};

// Splits rich text into runs. Understood tags, with case-insensitive names:
//   <size=N> (N in pixels, optionally "px"), <size=N%> and <size=Nem> (of `fontSize`),
//   <size=+N> / <size=-N> (relative to `fontSize`), each closed by </size>, which goes
//   back to the size before it; sizes nest;
//   <sprite=N> and <sprite index=N> (N a non-negative integer; the value may be quoted).
// Anything else that looks like a tag (an unknown tag, a malformed value, a </size> with
// nothing open) stays in the text as typed. Neighbouring text of the same size is one run;
// empty runs are left out.
std::vector<RichTextRun> ParseRichText(std::string_view text, float fontSize);

// The text of the runs with sprites left out (what a screen reader or a transcript shows).
std::string PlainText(const std::vector<RichTextRun>& runs);

}  // namespace engine
