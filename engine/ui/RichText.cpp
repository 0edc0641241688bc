/*
 * Parses rich text in one pass from left to right. ParseRichText looks for complete tags and hands
 * their values to ParseSize or ParseSpriteIndex, which return nothing for a malformed value. Plain
 * text is not copied as it is met: `plainStart` marks where it began, and a flush sends it to
 * RunBuilder when an understood tag or the end is reached. A stack of sizes tracks the nested size
 * tags.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/ui/Graphic.h"

namespace engine {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Strips one pair of matching quotes; a lone or mismatched quote stays and makes the number parse
// fail later.
std::string_view Unquote(std::string_view s) {
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

// The whole of `s` as a number, or nothing.
std::optional<float> ParseNumber(std::string_view s) {
    if (s.empty()) return std::nullopt;
    float value = 0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole text must be used up: "12abc" stops at 'a' and gives nothing.
    if (error != std::errc() || end != s.data() + s.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The size a <size=...> value sets, or nothing when it is malformed.
std::optional<float> ParseSize(std::string_view value, float fontSize) {
    value = Unquote(Trim(value));
    std::string unit;
    for (std::string_view suffix : {"%", "px", "em"}) {
        // The strict comparison keeps a bare "%" from being taken as a unit with no number; it is
        // then rejected as a non-digit.
        if (value.size() > suffix.size() &&
            Lower(value.substr(value.size() - suffix.size())) == suffix) {
            unit = suffix;
            value.remove_suffix(suffix.size());
            break;
        }
    }
    char sign = !value.empty() && (value[0] == '+' || value[0] == '-') ? value[0] : 0;
    if (sign) value.remove_prefix(1);
    // The sign is already off, so this rejects a second one, as in "+-5", which from_chars would
    // read as -5. It also keeps out words such as "inf" and "nan".
    if (!value.empty() && !std::isdigit(static_cast<unsigned char>(value[0])) && value[0] != '.')
        return std::nullopt;
    std::optional<float> number = ParseNumber(value);
    if (!number) return std::nullopt;
    // With a `fontSize` of 32, "150%" and "1.5em" both give 48, "+8" gives 40, and "-40" gives -8,
    // which is rejected below. A sign together with "%" or "em" is malformed.
    float size = 0;
    if (unit == "%" || unit == "em") {
        if (sign) return std::nullopt;
        size = fontSize * *number / (unit == "%" ? 100.0f : 1.0f);
    } else if (sign) {
        size = fontSize + (sign == '+' ? *number : -*number);
    } else {
        size = *number;
    }
    if (size < 0) return std::nullopt;
    return size;
}

// The index a sprite tag names ("=N" or " index=N" after the tag name), or nothing.
std::optional<int> ParseSpriteIndex(std::string_view rest) {
    std::string_view value;
    if (!rest.empty() && rest[0] == '=') {
        value = rest.substr(1);
    } else {
        rest = Trim(rest);
        if (Lower(rest.substr(0, 5)) != "index") return std::nullopt;
        rest = Trim(rest.substr(5));
        if (rest.empty() || rest[0] != '=') return std::nullopt;
        value = rest.substr(1);
    }
    value = Unquote(Trim(value));
    // from_chars accepts a minus sign for an int, so the first character is checked to keep
    // negative indices out.
    if (value.empty() || !std::isdigit(static_cast<unsigned char>(value[0]))) return std::nullopt;
    int index = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), index);
    if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
    return index;
}

// Collects runs and keeps the list in its shortest form: empty text is skipped, and text of the
// same size as a text run just before it joins that run. At size 32, "a<size=32></size>b" comes
// out as the single run "ab".
class RunBuilder {
public:
    void AddText(std::string_view text, float size) {
        if (text.empty()) return;
        if (!runs_.empty() && runs_.back().kind == RichTextRun::Kind::Text &&
            runs_.back().size == size)
            runs_.back().text += text;
        else
            runs_.push_back(RichTextRun::Text(std::string(text), size));
    }
    void AddSprite(int index, float size) { runs_.push_back(RichTextRun::Sprite(index, size)); }
    std::vector<RichTextRun> Take() { return std::move(runs_); }

private:
    std::vector<RichTextRun> runs_;
};

}  // namespace

std::vector<RichTextRun> ParseRichText(std::string_view text, float fontSize) {
    RunBuilder runs;
    // The bottom entry is the label's own size. A closing tag pops only while more than one entry
    // is left, so back() is valid throughout.
    std::vector<float> sizes{fontSize};
    size_t plainStart = 0;
    size_t i = 0;
    auto flush = [&](size_t end) {
        runs.AddText(text.substr(plainStart, end - plainStart), sizes.back());
    };
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        size_t close = text.find('>', i + 1);
        size_t nextOpen = text.find('<', i + 1);
        // Another '<' before the '>' means this one opens no tag: in "a < b <size=20>" the first
        // is passed over and the second is tried.
        if (close == std::string_view::npos ||
            (nextOpen != std::string_view::npos && nextOpen < close)) {
            ++i;  // a lone '<' is text
            continue;
        }
        std::string_view body = text.substr(i + 1, close - i - 1);
        // The tag name runs up to '=', a space or the end.
        size_t nameEnd = 0;
        while (nameEnd < body.size() && body[nameEnd] != '=' &&
               !std::isspace(static_cast<unsigned char>(body[nameEnd])))
            ++nameEnd;
        std::string name = Lower(body.substr(0, nameEnd));
        std::string_view rest = body.substr(nameEnd);

        bool understood = false;
        if (name == "size" && !rest.empty() && rest[0] == '=') {
            // Relative sizes use `fontSize`, not the enclosing size: with 32, a 50% tag inside
            // <size=64> gives 16.
            if (std::optional<float> size = ParseSize(rest.substr(1), fontSize)) {
                // The text so far belongs to the old size, so it must be flushed before the stack
                // changes.
                flush(i);
                sizes.push_back(*size);
                understood = true;
            }
        } else if (name == "/size" && Trim(rest).empty() && sizes.size() > 1) {
            flush(i);
            sizes.pop_back();
            understood = true;
        } else if (name == "sprite") {
            if (std::optional<int> index = ParseSpriteIndex(rest)) {
                flush(i);
                runs.AddSprite(*index, sizes.back());
                understood = true;
            }
        }
        if (understood) {
            i = close + 1;
            plainStart = i;
        } else {
            // `plainStart` stays where it was, so the next flush takes the tag along with the text
            // around it.
            i = close + 1;  // kept as typed: part of the plain text
        }
    }
    flush(text.size());
    return runs.Take();
}

// Tags that were not understood sit in text runs, so they appear here as typed.
std::string PlainText(const std::vector<RichTextRun>& runs) {
    std::string text;
    for (const RichTextRun& run : runs)
        if (run.kind == RichTextRun::Kind::Text) text += run.text;
    return text;
}

std::vector<RichTextRun> RichTextLabel::Runs() const {
    return ParseRichText(text, fontSize);
}

}  // namespace engine
