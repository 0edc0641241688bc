#pragma once

#include <iosfwd>
#include <optional>
#include <set>
#include <string>

#include "engine/platform/Transcript.h"

namespace arcade {

// Prints the transcript lines of the chosen kinds, one a line. A line that comes again straight
// after itself (the same kind and text as the line printed before it, in the same frame or the
// next one) is held, not printed again; once the run of repeats ends it prints once, at the
// frame it began, with " (×N)" when all N came in that frame, else " (×N, to frame F)".
class TranscriptPrinter {
public:
    TranscriptPrinter(std::ostream& out, std::set<std::string> kinds);
    ~TranscriptPrinter();
    TranscriptPrinter(const TranscriptPrinter&) = delete;
    TranscriptPrinter& operator=(const TranscriptPrinter&) = delete;

    void Print(const engine::Transcript::Line& line);
    // After `frame` has run: a run that no later line can repeat prints now.
    void EndFrame(long long frame);
    // Prints what is held.
    void Flush();

private:
    struct Run {
        engine::Transcript::Line line;
        long long lastFrame;
        int count;
    };

    std::ostream& out_;
    std::set<std::string> kinds_;
    std::optional<Run> held_;
};

}  // namespace arcade
