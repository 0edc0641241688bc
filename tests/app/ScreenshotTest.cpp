// The built `arcade` writing pictures: headless runs draw their last frame offscreen; with a
// display the window plays and its last frame is the picture; without one it says so once.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>

#include "app/RunBinary.h"
#include "support/ModeFolder.h"
#include "support/ScratchFolder.h"

namespace {

using nlohmann::json;

// A red square 200 canvas units across in the middle of a 1080 x 1920 canvas: 100 pixels
// across at (270, 480) on the default 540 x 960 screen.
json SquareScene() {
    return json::parse(R"({"objects": [
        {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1080, 1920]}], "children": [
            {"name": "Square", "components": [
                {"type": "RectTransform", "sizeDelta": [200, 200]},
                {"type": "Image", "color": [1, 0, 0, 1]}]}]}]})");
}

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    // x, y from the bottom-left, like screen points.
    std::array<int, 3> At(int x, int y) const {
        // Rows are stored from the top down, so y is flipped. In a 540 x 960 picture, At(10, 10)
        // reads row 949 and starts at byte (949 * 540 + 10) * 3 = 1537410. The point must lie
        // inside the picture, as nothing here checks it.
        size_t i = (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) +
                    static_cast<size_t>(x)) *
                   3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

Picture ReadPicture(const std::string& path) {
    Picture picture;
    int channels = 0;
    // The final 3 asks for RGB whatever the file holds, which At relies on for its step of three
    // bytes; `channels` receives the file's own count and is not used.
    unsigned char* data = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 3);
    // A missing file gives a 0 x 0 picture, which the size checks in ExpectTheSquare stop before
    // any pixel is read.
    if (!data) return picture;
    picture.rgb.assign(
        data, data + static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 3);
    stbi_image_free(data);
    return picture;
}

// The margins let a red that is slightly off through, such as 250, 5, 5.
bool IsRed(const std::array<int, 3>& c) {
    return c[0] > 240 && c[1] < 15 && c[2] < 15;
}

class Screenshot : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each one writes its own copy of the mode
    // and shares no pictures with the others.
    Screenshot() : folder_("arcade-screenshot") {
        assets_ = (folder_.path() / "assets").string();
        testing_support::WriteMode(assets_, "square", {SquareScene()});
    }
    app_tests::BinaryResult Arcade(const std::vector<std::string>& more,
                                   const std::string& env = "") {
        std::vector<std::string> args = {"--assets", assets_,   "--mode",
                                         "square",   "--store", ":memory:"};
        args.insert(args.end(), more.begin(), more.end());
        return app_tests::RunArcadeBinary(args, folder_, env);
    }
    // The square covers about 220 to 320 across and 430 to 530 up. So 225, 435 is just inside its
    // lower left corner, and 270, 540 is just above its top edge. A failed ASSERT leaves only this
    // helper, not the calling test, so the tests call it last.
    void ExpectTheSquare(const std::string& file) {
        Picture picture = ReadPicture(file);
        ASSERT_EQ(picture.width, 540) << file;
        ASSERT_EQ(picture.height, 960);
        EXPECT_TRUE(IsRed(picture.At(270, 480)));
        EXPECT_TRUE(IsRed(picture.At(225, 435)));
        EXPECT_FALSE(IsRed(picture.At(270, 540)));
        EXPECT_FALSE(IsRed(picture.At(10, 10)));
    }

    support::ScratchFolder folder_;
    std::string assets_;
};

TEST_F(Screenshot, AHeadlessRunDrawsItsLastFrameOffscreen) {
    std::string file = folder_ / "shot.png";
    app_tests::BinaryResult r = Arcade({"--headless", "--frames", "3", "--screenshot", file});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(app_tests::Lines(r.out).size(), 1u) << "only the scene load: " << r.out;
    ExpectTheSquare(file);
}

TEST_F(Screenshot, AnUnwritablePictureIsBadInputBeforeTheRun) {
    app_tests::BinaryResult r =
        Arcade({"--headless", "--screenshot", folder_ / "no/such/folder/shot.png"});
    // A run that starts prints its scene load, so empty output shows that the path was turned down
    // before that.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    ASSERT_EQ(app_tests::Lines(r.err).size(), 1u) << r.err;
    EXPECT_NE(r.err.find("--screenshot"), std::string::npos) << r.err;
}

TEST_F(Screenshot, WithoutADisplayTheRunSaysSoOnceAndGoesOnHeadless) {
    std::string file = folder_ / "shot.png";
    // Both display variables are removed for the child process alone, so the test gives the same
    // result on a machine that has a display.
    app_tests::BinaryResult r = Arcade({"--frames", "2", "--screenshot", file},
                                       "-u DISPLAY -u WAYLAND_DISPLAY ARCADE_HEADLESS=");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(app_tests::Lines(r.err).size(), 1u) << r.err;
    // Searching backwards from position 0 can match only at the very start. The reason inside the
    // parentheses is left unchecked.
    EXPECT_EQ(r.err.rfind("arcade: no window (", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("running headless"), std::string::npos) << r.err;
    ExpectTheSquare(file);
}

TEST_F(Screenshot, ADisplayThatIsNotThereIsNamedAndTheRunGoesOnHeadless) {
    std::string file = folder_ / "shot.png";
    // With the Wayland variable removed, DISPLAY is the only one left to name a display, so the
    // whole message can be compared exactly.
    app_tests::BinaryResult r = Arcade({"--frames", "2", "--screenshot", file},
                                       "-u WAYLAND_DISPLAY DISPLAY=:987 ARCADE_HEADLESS=");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err,
              "arcade: no window (the display \":987\" named by DISPLAY could not be opened); "
              "running headless\n");
    ExpectTheSquare(file);
}

TEST_F(Screenshot, WithADisplayTheWindowPlaysAndItsLastFrameIsThePicture) {
    // The child inherits this process's environment, so checking DISPLAY here tells whether the
    // child will have one.
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs a display (scripts/test runs the tests under Xvfb)";
    std::string file = folder_ / "shot.png";
    app_tests::BinaryResult r =
        Arcade({"--frames", "20", "--screenshot", file}, "ARCADE_HEADLESS=");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // A headless fallback would draw the same square and also exit with 0, so the absence of this
    // message is what shows that the window was used.
    EXPECT_EQ(r.err.find("no window"), std::string::npos) << r.err;
    ExpectTheSquare(file);
}

}  // namespace
