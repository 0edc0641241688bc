/*
 * Finds a font file and turns it into a glyph texture with a table of measurements. The
 * constructor reads the file, packs the glyphs at one fixed size into an image that grows until
 * they fit, and uploads it. Measurements are stored per unit of text size, so later queries only
 * multiply by the size wanted and touch neither the font data nor GL. Characters outside the baked
 * range are measured and drawn as a question mark.
 */
#include "engine/render/gl/FontAtlas.h"

#include <stb_truetype.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace engine {

namespace {

constexpr char32_t kFirst = 32;
// Covers codepoints 32 to 32 + 224 - 1 = 255.
constexpr int kCount = 224;       // space to y-diaeresis
constexpr float kBakedSize = 64;  // pixels; larger text is scaled up from this
constexpr int kAtlasWidth = 1024;
constexpr const char* kDebianPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The format prints the path with no newline, so nothing needs trimming. If fc-match is missing,
// its error is discarded and the result is empty.
std::string FontconfigMatch() {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(
        popen("fc-match -f '%{file}' 'DejaVu Sans:style=Book' 2>/dev/null", "r"), pclose);
    if (!pipe) return {};
    std::array<char, 1024> buffer{};
    size_t read = std::fread(buffer.data(), 1, buffer.size() - 1, pipe.get());
    return std::string(buffer.data(), read);
}

// fc-match offers its nearest font when the one asked for is absent, so the answer is checked
// before use. The error_code overload makes an unreadable path count as false instead of throwing.
// The extension test is case-sensitive.
bool IsTrueType(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec) &&
           std::filesystem::path(path).extension() == ".ttf";
}

std::vector<unsigned char> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw RenderError("cannot read the font " + path);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

std::string FindFontFile() {
    if (std::string matched = FontconfigMatch(); IsTrueType(matched)) return matched;
    if (IsTrueType(kDebianPath)) return kDebianPath;
    throw RenderError(std::string("no UI font: fc-match found no DejaVu Sans and ") + kDebianPath +
                      " is missing (install fonts-dejavu-core)");
}

FontAtlas::FontAtlas(const std::string& fontFile) {
    // stb_truetype keeps pointers into this data, so it must outlive both font and the baking
    // below.
    std::vector<unsigned char> data = ReadFile(fontFile);
    stbtt_fontinfo font;
    if (!stbtt_InitFont(&font, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)))
        throw RenderError(fontFile + " is not a TrueType font");
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &lineGap);
    // Descent is negative, so this is the full height. With ascent 1600 and descent -400 it is
    // 2000, giving ascent_ 0.8 and descent_ -0.2. A positive size passed to stb is measured the
    // same way, so glyphs and metrics agree.
    float emHeight = static_cast<float>(ascent - descent);
    ascent_ = static_cast<float>(ascent) / emHeight;
    descent_ = static_cast<float>(descent) / emHeight;
    lineHeight_ = static_cast<float>(ascent - descent + lineGap) / emHeight;

    std::vector<stbtt_packedchar> packed(kCount);
    std::vector<unsigned char> pixels;
    int height = 256;
    auto bake = [&] {
        // Each attempt starts from a blank image of the current height and packs all glyphs anew.
        pixels.assign(static_cast<size_t>(kAtlasWidth) * static_cast<size_t>(height), 0);
        stbtt_pack_context context;
        // Four pixels of padding keep neighbouring glyphs from bleeding into each other when the
        // texture is filtered.
        if (!stbtt_PackBegin(&context, pixels.data(), kAtlasWidth, height, 0, 4, nullptr))
            throw RenderError("cannot bake the font " + fontFile);
        bool fits = stbtt_PackFontRange(&context, data.data(), 0, kBakedSize,
                                        static_cast<int>(kFirst), kCount, packed.data()) != 0;
        stbtt_PackEnd(&context);
        return fits;
    };
    // Grow the atlas until every glyph fits.
    while (!bake()) {
        // Heights tried are 256, 512, 1024, 2048 and 4096, after which it gives up.
        height *= 2;
        if (height > 4096) throw RenderError("the glyphs of " + fontFile + " do not fit a texture");
    }

    glyphs_.resize(kCount);
    float width = kAtlasWidth, atlasHeight = static_cast<float>(height);
    for (int i = 0; i < kCount; ++i) {
        const stbtt_packedchar& p = packed[static_cast<size_t>(i)];
        Glyph& g = glyphs_[static_cast<size_t>(i)];
        // A 32 pixel advance at the baked size of 64 is stored as 0.5, so text of size 20 moves
        // the pen by 10.
        g.advance = p.xadvance / kBakedSize;
        g.blank = p.x1 <= p.x0 || p.y1 <= p.y0;
        // stb's y grows downwards; ours grows up.
        g.offsetMin = Vector2(p.xoff, -p.yoff2) / kBakedSize;
        // The sign change swaps top and bottom: yoff2, the lower edge in stb's terms, goes to
        // offsetMin, and yoff goes here.
        g.offsetMax = Vector2(p.xoff2, -p.yoff) / kBakedSize;
        // Row 0 of the image holds the tops of glyphs, so the bottom corner takes the larger row,
        // y1.
        g.uvMin = {static_cast<float>(p.x0) / width, static_cast<float>(p.y1) / atlasHeight};
        g.uvMax = {static_cast<float>(p.x1) / width, static_cast<float>(p.y0) / atlasHeight};
    }

    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Rows are single bytes per pixel with no padding. This setting stays in the context
    // afterwards.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasWidth, height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 pixels.data());
    // The smaller levels serve text drawn well below the baked size.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
}

FontAtlas::~FontAtlas() {
    glDeleteTextures(1, &texture_);
}

const FontAtlas::Glyph& FontAtlas::Find(char32_t codepoint) const {
    // The substitute must lie in the baked range itself, or the index below would leave the table.
    if (codepoint < kFirst || codepoint >= kFirst + kCount) codepoint = U'?';
    return glyphs_[codepoint - kFirst];
}

float FontAtlas::Advance(char32_t codepoint, float size) const {
    return Find(codepoint).advance * size;
}

bool FontAtlas::Quad(char32_t codepoint, const Vector2& pen, float size, GlyphQuad& out) const {
    const Glyph& g = Find(codepoint);
    // out is left untouched for a blank, though its advance still counts.
    if (g.blank) return false;
    out = {pen + g.offsetMin * size, pen + g.offsetMax * size, g.uvMin, g.uvMax};
    return true;
}

}  // namespace engine
