// End to end: the built `arcade` on the shipped ring mode with its shipped input scripts.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/RunBinary.h"
#include "app/ShippedPlay.h"
#include "engine/platform/PreferenceStore.h"

namespace {

using nlohmann::json;

// Plays the ring mode in the built program and checks what happens and on which frame. Play here
// returns the raw transcript with its frame numbers: Texts strips them for checks of order, while
// FramesOf and FrameOf read them so that a test can subtract two events and compare the gap.
// SaveLevel prepares progress in the store and has to come before the run that should start from
// it. Checks on dump describe the end of the latest run, so a state that passes midway is caught
// by cutting the run short with --frames.
class ShippedRings : public app_tests::ShippedPlay {
protected:
    ShippedRings() : ShippedPlay("rings") {}

    std::vector<std::string> Play(const std::string& script,
                                  const std::vector<std::string>& inspect = {}) {
        return RunLines(WithInspected({"--script", Script(script)}, inspect));
    }

    // The frames of the transcript lines with this text after their frame number.
    static std::vector<long long> FramesOf(const std::vector<std::string>& lines,
                                           const std::string& text) {
        std::vector<long long> frames;
        // For "[     1] sound: x" the text starts two characters after "]", and stoll skips the
        // blanks after "[" and stops at "]", giving 1.
        for (const std::string& line : lines)
            if (line.substr(line.find("] ") + 2) == text)
                frames.push_back(std::stoll(line.substr(1)));
        // Records the failure without ending the test, so the caller still receives the empty
        // list.
        if (frames.empty()) ADD_FAILURE() << "missing: " << text;
        return frames;
    }
    // The first occurrence, or -1 when the line is missing, which FramesOf has by then reported.
    static long long FrameOf(const std::vector<std::string>& lines, const std::string& text) {
        std::vector<long long> frames = FramesOf(lines, text);
        return frames.empty() ? -1 : frames.front();
    }
    void SaveLevel(int level) {
        // A local store object, gone before the program is started on the same file.
        engine::PreferenceStore store(this->store());
        // A played game has this key at 1 too, as the win test checks, so the level is saved
        // beside it.
        store.SetInt("firstTime12", 1);
        store.SetInt("C_Level", level);
    }
};

TEST_F(ShippedRings, WinFillsLevelOnesTwoRingsAndGoesOnToLevelTwo) {
    std::vector<std::string> lines =
        Play("rings-win.json", {"/Canvas/StartPanel/Level", "/Canvas/RingCounter/Count",
                                "/Canvas/Lives/Count", "/Canvas/Hearts/Heart0"});
    const std::string lastShot = "input: click /Canvas/ShootButton";
    ExpectInOrder(Texts(lines), {"scene: loaded rings/scenes/Rings.json (build index 0)",
                                 "console: Level 1: ring 1 of 2", lastShot,
                                 "sound: /AudioManager/ColorChanger color-changer",
                                 "console: Change Color: Segment4", "console: Level 1: ring 2 of 2",
                                 "console: Level 1 complete", "console: Level 2: ring 1 of 2"});
    // The completed level's timeline, from the press that fired the last ball.
    long long shot = FramesOf(lines, lastShot).back();
    EXPECT_EQ(FrameOf(lines, "sound: /BallHandler/CompleteSound win") - shot, 24);  // 0.4 s
    EXPECT_EQ(FrameOf(lines, "console: Level 1 complete") - shot, 24);
    EXPECT_EQ(FramesOf(lines, "console: Shoot button back").back() - shot, 60);  // 1.0 s
    EXPECT_EQ(FrameOf(lines, "console: Complete panel: level 1") - shot, 144);   // 2.4 s
    EXPECT_EQ(FrameOf(lines, "console: Rings removed") - shot, 204);             // 3.4 s
    EXPECT_EQ(FrameOf(lines, "console: Level 2: ring 1 of 2") - shot, 264);      // 4.4 s

    EXPECT_EQ(dump["store"]["C_Level"], 2);
    EXPECT_EQ(dump["store"]["firstTime12"], 1);
    EXPECT_EQ(dump["store"]["hearts"], 1);
    EXPECT_EQ(Field("/Canvas/StartPanel/Level", "TextLabel", "text"), "2");
    EXPECT_EQ(Field("/Canvas/RingCounter/Count", "TextLabel", "text"), "1");
    // The one heart, drawn as one, and counted beside it.
    EXPECT_EQ(dump["objects"]["/Canvas/Hearts/Heart0"]["active"], true);
    EXPECT_EQ(Field("/Canvas/Hearts/Heart0", "Image", "sprite"), "icon-heart");
    EXPECT_EQ(Field("/Canvas/Lives/Count", "TextLabel", "text"), "×1");
    EXPECT_EQ(dump["errors"], 0);
}

TEST_F(ShippedRings, AHurdleOnTheLastHeartFailsAndTheRestartKeepsTheLevel) {
    std::vector<std::string> lines = Play(
        "rings-fail.json", {"/Canvas/FailPanel", "/Canvas/ShootButton", "/Canvas/Lives/Count"});
    ExpectInOrder(Texts(lines),
                  {"console: Level 1: ring 2 of 2", "sound: /BallHandler/FailSound game-over",
                   "console: Level failed", "console: Failure panel shown",
                   "input: click /Canvas/FailPanel/RestartButton", "console: Level 1 restarted",
                   "console: Level 1: ring 1 of 2"});
    // Every click of the script lands: the one RETRY comes once the panel is up.
    for (const std::string& text : Texts(lines))
        EXPECT_EQ(text.find(" ignored: "), std::string::npos) << text;
    // One second passes between the failure and its panel, so a script that clicks RETRY must wait
    // at least that long.
    EXPECT_EQ(
        FrameOf(lines, "console: Failure panel shown") - FrameOf(lines, "console: Level failed"),
        60);
    EXPECT_EQ(dump["store"]["C_Level"], 1);
    EXPECT_EQ(dump["store"]["hearts"], 1);
    EXPECT_EQ(dump["objects"]["/Canvas/FailPanel"]["active"], false);
    EXPECT_EQ(dump["objects"]["/Canvas/ShootButton"]["active"], true);
    EXPECT_EQ(Field("/Canvas/Lives/Count", "TextLabel", "text"), "×1");  // the heart back
    EXPECT_EQ(dump["errors"], 0);
}

TEST_F(ShippedRings, TheFailurePanelShowsNoHeartLeft) {
    // Stops at frame 320, with the panel up and the restart not yet clicked; the full script would
    // give the heart back and hide the panel.
    RunLines(WithInspected({"--script", Script("rings-fail.json"), "--frames", "320"},
                           {"/Canvas/Lives/Count", "/Canvas/Hearts/Heart0", "/Canvas/FailPanel"}));
    EXPECT_EQ(dump["objects"]["/Canvas/FailPanel"]["active"], true);
    EXPECT_EQ(dump["objects"]["/Canvas/Hearts/Heart0"]["active"], false);
    EXPECT_EQ(Field("/Canvas/Lives/Count", "TextLabel", "text"), "×0");
}

TEST_F(ShippedRings, SavedLevelsTwentyFourAndThirtyBringMoreBallsAndRings) {
    // The icons count from 0: four balls light Ball0 to Ball3 and leave Ball4 off, five light
    // Ball4 as well. The ring totals are strings because they are compared with a label's text.
    for (auto [level, balls, rings] : {std::tuple{24, 4, "6"}, std::tuple{30, 5, "7"}}) {
        SaveLevel(level);
        RunLines(WithInspected(
            {"--frames", "5"},
            {"/Canvas/RingCounter/Total", "/Canvas/BallIcons/Ball3", "/Canvas/BallIcons/Ball4"}));
        EXPECT_EQ(Field("/Canvas/RingCounter/Total", "TextLabel", "text"), rings) << level;
        EXPECT_EQ(dump["objects"]["/Canvas/BallIcons/Ball3"]["active"], true) << level;
        EXPECT_EQ(dump["objects"]["/Canvas/BallIcons/Ball4"]["active"], balls == 5) << level;
    }
}

TEST_F(ShippedRings, MoreSavedHeartsThanHeartIconsAreCutToTheIconsWithAStoreLine) {
    // The temporary store ends with this statement, before Run starts the program.
    engine::PreferenceStore(store()).SetInt("hearts", 4);
    std::vector<std::string> texts = Run({"--frames", "5"});
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        "store: hearts was 4, more than the 3 this scene shows; now 3"),
              texts.end());
    // The cut is written back, so the store holds 3 and not just the display.
    EXPECT_EQ(dump["store"]["hearts"], 3);
    EXPECT_EQ(dump["errors"], 0);
}

TEST_F(ShippedRings, TheShooterSceneStartsNoSoundForEachOfItsBalls) {
    // Both shooters fire every frame; only the music starts.
    std::vector<std::string> lines =
        RunLines({"--scene", "1", "--frames", "120", "--log", "sound,console,error"});
    // The whole filtered transcript is compared, frame padding included, so one extra sound,
    // console or error line fails the test.
    EXPECT_EQ(lines, (std::vector<std::string>{"[     1] sound: /AudioManager/Music track-0"}));
    EXPECT_EQ(dump["errors"], 0);
}

}  // namespace
