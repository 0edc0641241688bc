#include "engine/platform/Transcript.h"

#include <fmt/format.h>

#include "engine/time/Time.h"

namespace engine {

void Transcript::Add(const std::string& kind, const std::string& text) {
    long long frame = time_ ? time_->frameCount : 0;
    lines_.push_back({betweenFrames_ ? frame + 1 : frame, kind, text});
    if (echo) echo(lines_.back());
}

std::string Transcript::Format(const Line& line) {
    // One line each, whatever a text holds (a --set value, a scene's label, a file name).
    std::string text;
    for (char c : line.text) {
        if (c == '\n')
            text += "\\n";
        else if (c == '\r')
            text += "\\r";
        else
            text += c;
    }
    return fmt::format("[{:>6}] {}: {}", line.frame, line.kind, text);
}

void Console::Log(const std::string& line) {
    lines_.push_back(line);
    transcript_.Add("console", line);
}

}  // namespace engine
