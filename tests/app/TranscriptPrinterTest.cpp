// What the command prints of the transcript: the chosen kinds, repeats folded into one line.
#include <gtest/gtest.h>

#include <sstream>

#include "app/ArcadeOptions.h"
#include "app/TranscriptPrinter.h"

namespace {

using Line = engine::Transcript::Line;

// Checks how the printer folds repeated transcript lines into one line with a count, and when it
// lets that line out. PrintAll plays the part of a session: it hands over each line, ends the
// frames between them in order and flushes at the end. The table compares whole printed texts,
// while the later tests call the printer directly to pin down the moment of printing and the
// default choice of kinds.
struct FoldCase {
    const char* name;
    std::vector<Line> lines;  // as the run adds them; each frame ends before the next begins
    std::string printed;
};

// Feeds the lines frame by frame, as a session does, and ends the run.
std::string PrintAll(const std::vector<Line>& lines, const std::set<std::string>& kinds) {
    std::ostringstream out;
    arcade::TranscriptPrinter printer(out, kinds);
    // Starting at the first line's frame avoids ending frames before it. The empty case needs its
    // own value, as front() on an empty vector is undefined.
    long long frame = lines.empty() ? 0 : lines.front().frame;
    // Lines must come in frame order. For lines at frames 3 and 5, frames 3 and 4 are both ended
    // before the second is printed, so the printer sees frame 4 pass without the line and closes
    // the run.
    for (const Line& line : lines) {
        while (frame < line.frame) printer.EndFrame(frame++);
        printer.Print(line);
    }
    // The last line's frame is never ended by the loop, so the line is still held here and would
    // be missing from the text without this call.
    printer.Flush();
    return out.str();
}

class TranscriptFolding : public ::testing::TestWithParam<FoldCase> {};

// Only console and input are chosen, so the sound and analytics lines in the table stand for
// hidden kinds.
TEST_P(TranscriptFolding, PrintsRepeatsOnceWithTheirCount) {
    EXPECT_EQ(PrintAll(GetParam().lines, {"console", "input"}), GetParam().printed);
}

// The frame shown is the first of the run. The closing frame appears only if it differs: two lines
// at frame 7 give ×2 alone, and a third at frame 8 gives ×3 with "to frame 8". The case names
// become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, TranscriptFolding,
    ::testing::Values(
        FoldCase{"OneLineAsItIs", {{3, "console", "a"}}, "[     3] console: a\n"},
        FoldCase{"EveryFrameInARun",
                 {{3, "console", "a"}, {4, "console", "a"}, {5, "console", "a"}},
                 "[     3] console: a (×3, to frame 5)\n"},
        FoldCase{"AllInOneFrame",
                 {{7, "console", "a"}, {7, "console", "a"}},
                 "[     7] console: a (×2)\n"},
        FoldCase{"SeveralAFrame",
                 {{7, "console", "a"}, {7, "console", "a"}, {8, "console", "a"}},
                 "[     7] console: a (×3, to frame 8)\n"},
        // Another printed line in between ends the run; the next one starts a new count.
        FoldCase{"BrokenByAnotherLine",
                 {{3, "console", "a"},
                  {4, "console", "a"},
                  {4, "input", "key R down"},
                  {5, "console", "a"},
                  {6, "console", "a"}},
                 "[     3] console: a (×2, to frame 4)\n"
                 "[     4] input: key R down\n"
                 "[     5] console: a (×2, to frame 6)\n"},
        // A frame without it ends the run as well.
        FoldCase{"BrokenByAFrameWithout",
                 {{3, "console", "a"}, {5, "console", "a"}},
                 "[     3] console: a\n[     5] console: a\n"},
        FoldCase{"SameTextOtherKind",
                 {{3, "console", "a"}, {3, "input", "a"}},
                 "[     3] console: a\n[     3] input: a\n"},
        // Lines of kinds not printed neither show nor break a run.
        FoldCase{"HiddenKindsInBetween",
                 {{3, "console", "a"}, {3, "sound", "/Beep"}, {4, "console", "a"}},
                 "[     3] console: a (×2, to frame 4)\n"},
        FoldCase{"OnlyTheChosenKinds", {{1, "sound", "/Beep"}, {1, "analytics", "{}"}}, ""}),
    [](const ::testing::TestParamInfo<FoldCase>& info) { return std::string(info.param.name); });

// A line is held while the next frame could still repeat it, and no longer than that.
TEST(TranscriptPrinter, PrintsALineOnceNoLaterLineCanRepeatIt) {
    std::ostringstream out;
    arcade::TranscriptPrinter printer(out, {"console"});
    printer.Print({3, "console", "a"});
    printer.EndFrame(3);
    EXPECT_EQ(out.str(), "");  // frame 4 may still repeat it
    printer.Print({4, "console", "a"});
    printer.EndFrame(4);
    // Frame 5 ends without the line, which settles the count at 2 and releases it.
    printer.EndFrame(5);
    EXPECT_EQ(out.str(), "[     3] console: a (×2, to frame 4)\n");
    printer.Print({6, "console", "b"});
    printer.EndFrame(6);
    // The line at frame 6 had no repeat, so it comes out without a count once frame 7 has passed.
    printer.EndFrame(7);
    EXPECT_EQ(out.str(), "[     3] console: a (×2, to frame 4)\n[     6] console: b\n");
}

TEST(TranscriptPrinter, WhatIsHeldPrintsWhenThePrinterGoes) {
    std::ostringstream out;
    {
        // The inner block destroys the printer while the stream is still alive. Nothing ends the
        // frame or flushes here, so the destructor itself must write the held line.
        arcade::TranscriptPrinter printer(out, {"console"});
        printer.Print({3, "console", "a"});
    }
    EXPECT_EQ(out.str(), "[     3] console: a\n");
}

// Console, sound and analytics lines are left out of the default.
TEST(TranscriptKinds, TheDefaultIsWhatAPersonFollows) {
    arcade::ArcadeOptions options;
    EXPECT_EQ(options.log,
              (std::set<std::string>{"scene", "input", "store", "web", "error", "quit"}));
    std::vector<Line> run = {
        {0, "scene", "loaded"}, {1, "console", "Coins:0"},   {1, "sound", "/Music"},
        {1, "analytics", "{}"}, {2, "input", "key R down"},  {2, "web", "GET x: no answer"},
        {3, "error", "boom"},   {3, "store", "moved aside"}, {4, "quit", "the game quit"}};
    // Nine lines go in and six come out. The three of frame 1 are dropped, and the rest keep the
    // order they were added in, error before store within frame 3.
    EXPECT_EQ(PrintAll(run, options.log),
              "[     0] scene: loaded\n[     2] input: key R down\n[     2] web: GET x: no "
              "answer\n[     3] error: boom\n[     3] store: moved aside\n[     4] quit: the "
              "game quit\n");
}

}  // namespace
