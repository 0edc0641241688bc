// The analytics file gets one JSON line per event; a file that cannot take them is said so,
// and one made for them is not left behind empty.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/Analytics.h"
#include "engine/platform/Transcript.h"
#include "support/FileSizeLimit.h"
#include "support/ScratchFolder.h"
#include "support/Text.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadText;

TEST(Analytics, EventsGoToTheFileAndTheTranscript) {
    support::ScratchFolder folder("analytics");
    engine::Transcript transcript;
    engine::Analytics analytics(transcript, folder / "events.jsonl");
    // Has to be checked before the first event, as constructing Analytics alone must not create
    // the file.
    EXPECT_FALSE(fs::exists(folder / "events.jsonl")) << "made with the first event";
    analytics.GameStarted(2);
    analytics.GameFinished(15);
    // The score is written as a real number even when it is whole, 15 becoming 15.0, while the
    // level stays an integer.
    EXPECT_EQ(
        ReadText(folder / "events.jsonl"),
        "{\"event\":\"game_started\",\"level\":2}\n{\"event\":\"game_finished\",\"score\":15.0}\n");
    EXPECT_EQ(transcript.lines().size(), 2u);
    EXPECT_FALSE(analytics.writeFailed());
}

TEST(Analytics, AFileThatCannotBeWrittenIsSaidSoAndANewOneIsNotLeftEmpty) {
    support::ScratchFolder folder("analytics");
    // `kept` exists before the failure and `made` does not: the first must keep its 100 bytes, the
    // second must be gone again.
    std::string kept = folder / "kept.jsonl", made = folder / "made.jsonl";
    testing_support::WriteText(kept, std::string(100, 'x'));
    engine::Transcript transcript;
    engine::Analytics toKept(transcript, kept), toMade(transcript, made);
    {
        // Confined to this block so that the checks and the later event run without the limit.
        testing_support::FileSizeLimit diskFull(0);
        toKept.GameStarted(1);
        toMade.GameStarted(1);
    }
    for (const engine::Analytics* analytics : {&toKept, &toMade})
        EXPECT_TRUE(analytics->writeFailed());
    EXPECT_EQ(ReadText(kept), std::string(100, 'x'));
    EXPECT_FALSE(fs::exists(made));
    // Writing would work again here, so the file's absence shows that one failure ends the file
    // output for good.
    toMade.GameFinished(3);
    EXPECT_FALSE(fs::exists(made)) << "later events go to the transcript only";
    // Two starts under the limit and one finish after it: a failed file costs the transcript
    // nothing.
    EXPECT_EQ(transcript.lines().size(), 3u);
}

}  // namespace
