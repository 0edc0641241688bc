// The command's end-to-end tests check transcripts and timings of headless runs: the binaries
// they start stay headless even when the tests run on a display. A test that wants the window
// clears ARCADE_HEADLESS for its own run.
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class HeadlessBinaries : public ::testing::Environment {
public:
    void SetUp() override { setenv("ARCADE_HEADLESS", "1", 1); }
};

const ::testing::Environment* const kHeadlessBinaries =
    ::testing::AddGlobalTestEnvironment(new HeadlessBinaries);

}  // namespace
