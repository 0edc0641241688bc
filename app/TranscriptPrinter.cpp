/*
 * Prints transcript lines, holding the latest one in held_ while repeats may still come. Print
 * extends or replaces the held run, and EndFrame, Flush and the destructor let it out.
 */
#include "app/TranscriptPrinter.h"

#include <fmt/format.h>

#include <ostream>

namespace arcade {

TranscriptPrinter::TranscriptPrinter(std::ostream& out, std::set<std::string> kinds)
    : out_(out), kinds_(std::move(kinds)) {}

TranscriptPrinter::~TranscriptPrinter() {
    Flush();
}

void TranscriptPrinter::Print(const engine::Transcript::Line& line) {
    // Lines of other kinds leave before held_ is touched, so they do not break a run.
    if (!kinds_.contains(line.kind)) return;
    if (held_ && held_->line.kind == line.kind && held_->line.text == line.text &&
        line.frame - held_->lastFrame <= 1) {
        held_->lastFrame = line.frame;
        ++held_->count;
        return;
    }
    Flush();
    held_ = Run{line, line.frame, 1};
}

void TranscriptPrinter::EndFrame(long long frame) {
    // After frame 6, a run last seen in frame 5 is over, but one seen in frame 6 may go on in
    // frame 7.
    if (held_ && held_->lastFrame < frame) Flush();
}

void TranscriptPrinter::Flush() {
    if (!held_) return;
    out_ << engine::Transcript::Format(held_->line);
    if (held_->count > 1 && held_->lastFrame == held_->line.frame)
        out_ << fmt::format(" (×{})", held_->count);
    else if (held_->count > 1)
        out_ << fmt::format(" (×{}, to frame {})", held_->count, held_->lastFrame);
    out_ << std::endl;
    held_.reset();
}

}  // namespace arcade
