// The transcript and the console stream every line and keep only the latest, so a long run
// holds no more than a short one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Transcript.h"

namespace {

using engine::Console;
using engine::Transcript;

constexpr size_t kHistory = Transcript::kHistory;
// Enough to trim more than once, and not on a trimming boundary.
constexpr size_t kAdded = 3 * kHistory + 7;

// The latest lines are kept, whole and in order, at least kHistory and at most twice that.
template <class Line>
void ExpectLatestKept(const std::vector<Line>& kept, size_t added,
                      std::string (*textOf)(const Line&)) {
    ASSERT_GE(kept.size(), kHistory);
    ASSERT_LE(kept.size(), 2 * kHistory);
    for (size_t i = 0; i < kept.size(); ++i)
        ASSERT_EQ(textOf(kept[i]), std::to_string(added - kept.size() + i)) << "kept line " << i;
}

TEST(TranscriptTest, EchoesEveryLineAndKeepsOnlyTheLatest) {
    Transcript transcript;
    std::vector<std::string> echoed;
    transcript.echo = [&](const Transcript::Line& line) { echoed.push_back(line.text); };
    for (size_t i = 0; i < kAdded; ++i) transcript.Add("console", std::to_string(i));
    ASSERT_EQ(echoed.size(), kAdded);
    EXPECT_EQ(echoed.front(), "0");
    EXPECT_EQ(echoed.back(), std::to_string(kAdded - 1));
    ExpectLatestKept<Transcript::Line>(transcript.lines(), kAdded,
                                       [](const Transcript::Line& line) { return line.text; });
}

TEST(TranscriptTest, TheConsoleKeepsItsLatestLinesAndPassesEveryOneOn) {
    Transcript transcript;
    Console console(transcript);
    size_t passedOn = 0;
    transcript.echo = [&](const Transcript::Line& line) { passedOn += line.kind == "console"; };
    for (size_t i = 0; i < kAdded; ++i) console.Log(std::to_string(i));
    EXPECT_EQ(passedOn, kAdded);
    ExpectLatestKept<std::string>(console.lines(), kAdded,
                                  [](const std::string& line) { return line; });
}

}  // namespace
