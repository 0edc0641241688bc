/*
 * Gathers characters into lines for the page. The stream buffer has no put area, so each character
 * reaches overflow, which sends the line, without its newline, once the newline arrives.
 */
#include "web/PageText.h"

#include <emscripten.h>

namespace arcade {

EM_JS(void, arcade_page_line, (int notice, const char* text),
      { Module.arcadePage.line(notice ? "notice" : "transcript", UTF8ToString(text)); });

PageStream::PageStream(Target target) : std::ostream(&lines_), lines_(target) {}

int PageStream::Lines::overflow(int c) {
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    if (c != '\n') {
        line_ += static_cast<char>(c);
        return c;
    }
    arcade_page_line(target_ == Target::Notice, line_.c_str());
    line_.clear();
    return c;
}

}  // namespace arcade
