// End to end: each game mode's main shipped script plays in a window on the display the tests
// run on as it does headless, frame for frame.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/RunBinary.h"
#include "support/CaseName.h"
#include "support/ScratchFolder.h"

namespace {

struct WindowCase {
    const char* name;  // the mode
    int scene;
    const char* script;
    const char* frames;  // empty: the whole script
};

class ShippedWindow : public ::testing::TestWithParam<WindowCase> {
protected:
    app_tests::BinaryResult Play(const std::string& headless) {
        const WindowCase& c = GetParam();
        std::vector<std::string> args = {
            "--mode",   c.name,
            "--scene",  std::to_string(c.scene),
            "--store",  ":memory:",
            "--script", std::string(ARCADE_ASSETS_DIR) + "/" + c.name + "/inputs/" + c.script};
        if (*c.frames) args.insert(args.end(), {"--frames", c.frames});
        return app_tests::RunArcadeBinary(args, folder_, "ARCADE_HEADLESS=" + headless);
    }
    support::ScratchFolder folder_{"shipped-window"};
};

TEST_P(ShippedWindow, PlaysAsItDoesHeadless) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs a display (scripts/test runs the tests under Xvfb)";
    app_tests::BinaryResult headless = Play("1");
    app_tests::BinaryResult window = Play("");
    ASSERT_EQ(headless.exitCode, 0) << headless.err;
    EXPECT_EQ(window.exitCode, 0) << window.err;
    EXPECT_EQ(window.err.find("no window"), std::string::npos) << window.err;
    EXPECT_EQ(window.out, headless.out);
}

INSTANTIATE_TEST_SUITE_P(Modes, ShippedWindow,
                         // The runner's menus with the daily reward would ask the web from a
                         // window: its destructibles level has none.
                         ::testing::Values(WindowCase{"runner", 3, "destructibles-run.json", ""},
                                           WindowCase{"rings", 0, "rings-win.json", ""},
                                           WindowCase{"squad", 0, "battle-win.json", "1300"},
                                           WindowCase{"shooter", 0, "shooter-win.json", ""},
                                           WindowCase{"rescue", 0, "rescue-win.json", ""},
                                           WindowCase{"race", 0, "race-win.json", ""},
                                           WindowCase{"colorstack", 0, "level1-run.json", ""}),
                         testing_support::CaseName());

}  // namespace
