/*
 * Plays the runner scene the way a user would, by clicking buttons or calling a manager, and
 * checks what is then visible or audible. The tests load the scene first, because the objects and
 * manager instances they use are looked up in it afterwards. Results are read back from the engine
 * clock, scene objects, audio sources or the sound transcript.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/ui/Graphic.h"
#include "game/GameFixture.h"
#include "game/economy/MainMenu.h"
#include "game/economy/UIManager.h"
#include "game/flow/AudioManager.h"

namespace {

class ScreensTest : public testing_support::GameFixture {};

TEST_F(ScreensTest, PauseHoldsTimeAndShowsThePanelUntilUnpaused) {
    LoadRunner();
    Click("/Canvas/MainMenuView/PlayButton");
    Click("/Canvas/HUD/PauseButton");
    EXPECT_EQ(engine().time.timeScale, 0.0f);
    EXPECT_TRUE(IsShown("/Canvas/MainMenu/PauseScreen"));
    Click("/Canvas/MainMenu/PauseScreen/ResumeButton");
    EXPECT_EQ(engine().time.timeScale, 1.0f);
    EXPECT_FALSE(IsShown("/Canvas/MainMenu/PauseScreen"));
}

TEST_F(ScreensTest, MenuBackgroundIsOneOfTheFourSprites) {
    LoadRunner();
    auto& menu = Get<game::MainMenu>("/Canvas/MainMenu");
    const std::string& shown = Get<engine::Image>("/Canvas/MainMenuView/BG").sprite;
    EXPECT_NE(std::find(menu.spr.begin(), menu.spr.end(), shown), menu.spr.end());
}

TEST_F(ScreensTest, NextButtonAnimatesEveryCoinAndSwitchesToWinMusic) {
    LoadRunner();
    Click("/Canvas/MainMenuView/PlayButton");
    game::UIManager::instance->ResetViewsToWin();
    Step();
    Click("/Canvas/WinView/NextButton");
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Get<engine::Animator>("/Canvas/WinView/Stars/Star" + std::to_string(i))
                        .GetBool("isActive"));
    auto& audio = *game::AudioManager::instance;
    EXPECT_FALSE(audio.levelMusic->isPlaying());
    EXPECT_TRUE(audio.winMusic->isPlaying());
    // One click sets three stars going but must start the win track once, so a count of 3 would
    // mean a start for each star.
    EXPECT_EQ(audio.winMusic->playCount(), 1);
}

TEST_F(ScreensTest, PlayMusicStopsEveryTrackBeforeStartingOne) {
    LoadRunner();
    auto& audio = *game::AudioManager::instance;
    audio.PlayMusic(0);
    EXPECT_TRUE(audio.music[0]->isPlaying());
    // Track 0 is still playing at this point, so its silence below comes from this call.
    audio.PlayMusic(1);
    EXPECT_FALSE(audio.music[0]->isPlaying());
    EXPECT_TRUE(audio.music[1]->isPlaying());
}

TEST_F(ScreensTest, PlaySfxRestartsAPlayingSource) {
    LoadRunner();
    auto& audio = *game::AudioManager::instance;
    audio.PlaySFX(1);
    Step();
    audio.PlaySFX(1);
    // Two starts show that a call during playback is not ignored.
    EXPECT_EQ(audio.sfx[1]->playCount(), 2);
    EXPECT_TRUE(audio.sfx[1]->isPlaying());
    StepSeconds(0.7f);
    EXPECT_FALSE(audio.sfx[1]->isPlaying());
}

TEST_F(ScreensTest, LevelMusicStartsWithTheScene) {
    LoadRunner();
    // The first transcript entry is checked, so no other sound may come before the level music.
    EXPECT_EQ(Transcript("sound").front(), "/AudioManager/LevelMusic level-music");
}

}  // namespace
