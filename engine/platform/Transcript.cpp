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
    return fmt::format("[{:>6}] {}: {}", line.frame, line.kind, line.text);
}

void Console::Log(const std::string& line) {
    lines_.push_back(line);
    transcript_.Add("console", line);
}

}  // namespace engine
