// The window's sound: the scene's AudioSources heard through the mixer, the shipped clips.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "app/Sound.h"
#include "engine/audio/AudioSource.h"
#include "support/SceneFixture.h"
#include "support/Text.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSounds = fs::path(ARCADE_ASSETS_DIR) / "sounds";

// The tests drive the sound by hand: Sync brings the state of the scene's sources to the player,
// then Peak pulls samples out of its mixer. A clip moves on by as much output as Peak asks for, so
// each Peak call starts where the last one ended.
class SoundTest : public testing_support::SceneFixture {
protected:
    void Load(const std::string& clip, bool loop = false) {
        LoadScene({{"objects",
                    {{{"name", "Speaker"},
                      {"components",
                       {{{"type", "AudioSource"},
                         {"clip", clip},
                         {"loop", loop},
                         {"clipLength", 0.3}}}}}}}});
        // The player reports to the engine's own console, which is how its message about a missing
        // clip ends up in ConsoleLines.
        player_ = std::make_unique<arcade::SoundPlayer>(kSounds, engine().console);
    }
    engine::AudioSource& Source() { return Get<engine::AudioSource>("/Speaker"); }
    // The loudest sample of the next `seconds` of output.
    float Peak(float seconds) {
        // The cast cuts to whole frames before doubling for two channels, so the buffer never ends
        // in half a frame. Mix is given the frame count, half the buffer's size.
        std::vector<float> out(static_cast<size_t>(seconds * arcade::SoundMixer::kSoundRate) * 2);
        player_->mixer().Mix(out.data(), static_cast<int>(out.size() / 2), 2);
        float peak = 0;
        for (float v : out) peak = std::max(peak, std::fabs(v));
        return peak;
    }
    std::unique_ptr<arcade::SoundPlayer> player_;
};

TEST_F(SoundTest, APlayedSourceIsHeardUntilItsClipEnds) {
    Load("pickup");
    player_->Sync(engine().activeScene());
    EXPECT_EQ(Peak(0.1f), 0) << "nothing plays before Play";
    Source().Play();
    player_->Sync(engine().activeScene());
    EXPECT_GT(Peak(0.1f), 0.05f);
    // This second stretch runs from 0.1 s to 1.1 s of the clip and goes past its end, so the next
    // Peak must find exact silence.
    EXPECT_GT(Peak(1.0f), 0) << "the rest of the clip";
    EXPECT_EQ(Peak(0.1f), 0) << "a clip that does not loop ends";
}

TEST_F(SoundTest, StoppingOrRemovingTheSourceSilencesIt) {
    Load("level-music", true);
    Source().Play();
    player_->Sync(engine().activeScene());
    ASSERT_GT(Peak(0.1f), 0.01f);
    Source().Stop();
    player_->Sync(engine().activeScene());
    EXPECT_EQ(Peak(0.1f), 0);

    Source().Play();
    player_->Sync(engine().activeScene());
    ASSERT_GT(Peak(0.1f), 0.01f);
    // Nothing calls Stop here, so the silence has to come from the source being gone when Sync
    // next goes over the scene.
    scene().Destroy(Object("/Speaker"));
    Step();
    player_->Sync(engine().activeScene());
    EXPECT_EQ(Peak(0.1f), 0);
}

TEST_F(SoundTest, ALoopingClipGoesOnPastItsEnd) {
    Load("pickup", true);
    Source().Play();
    player_->Sync(engine().activeScene());
    // Called only to move the playback on; the peak itself is thrown away.
    Peak(1.0f);  // longer than the clip
    EXPECT_GT(Peak(0.3f), 0.05f);
}

TEST_F(SoundTest, AMissingClipIsSilentWithOneConsoleLine) {
    Load("no-such-clip");
    // The clip is asked for twice, so the single console line below shows that the miss is
    // reported once and not at every Play.
    for (int i = 0; i < 2; ++i) {
        Step();
        Source().Play();
        player_->Sync(engine().activeScene());
    }
    EXPECT_EQ(Peak(0.1f), 0);
    ASSERT_EQ(ConsoleLines().size(), 1u);
    EXPECT_NE(ConsoleLines()[0].find("no-such-clip"), std::string::npos) << ConsoleLines()[0];
}

// Every clip the shipped scenes and templates name has its sound file, made by
// tools/make_sounds.py.
TEST(ShippedSounds, EveryClipTheShippedModesNameHasItsFile) {
    // The group takes the name alone: "clip": "pickup" gives pickup. An empty name does not match,
    // so a source without a clip asks for no file.
    std::regex clip("\"clip\":\\s*\"([^\"]+)\"");
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(ARCADE_ASSETS_DIR)) {
        if (entry.path().extension() != ".json") continue;
        // Searching the raw text finds a clip at whatever depth it is nested, without knowing the
        // layout of scenes and templates.
        std::string text = testing_support::ReadText(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), clip), end; it != end; ++it)
            names.insert((*it)[1]);
    }
    // Without this, a wrong folder or pattern would leave the set empty and the loop below would
    // pass without checking a thing.
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names)
        EXPECT_TRUE(fs::exists(kSounds / (name + ".wav"))) << name;
}

}  // namespace
