/*
 * Checks the in-game HUD by itself: level labels, coins, progress and theme bars, fading panels,
 * feedback texts and floating texts. HudScene ties one InGameView to its labels and images by
 * path, and LoadHud fills the store, loads the scene and runs a frame. The tests then call the
 * view's methods or let time pass, and read the result back from the labels, images, store and
 * console. Fades and rising text move on only as frames are stepped, so the times in the tests add
 * up from the load.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/platform/Random.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/GameFixture.h"
#include "game/economy/InGameView.h"
#include "game/runner/RunnerScene.h"
#include "support/CaseName.h"
#include "support/SceneObjects.h"

namespace {

using nlohmann::json;
using testing_support::Node;

// The "-" marks a label nobody has written to yet, so a test can tell an untouched label from a
// filled one.
json Label(const std::string& name, const std::string& type = "TextLabel") {
    return Node(name, {{{"type", "RectTransform"}}, {{"type", type}, {"text", "-"}}});
}

json Picture(const std::string& name) {
    return Node(name, {{{"type", "RectTransform"}}, {{"type", "Image"}}});
}

// The HUD on its own, shown from the start, with a level flow at level 4 and the sounds.
json HudScene() {
    // The tests' times follow from these numbers. With a delay of 2 and a fade of 1, the player
    // panel fades from 2 s to 3 s and the status panel from 4 s to 5 s. The y of 1 in
    // feedbacktextPos is the height at which the feedback text vanishes.
    json hud = {{"type", "InGameView"},
                {"cLevelText", "/Canvas/HUD/CLevelText"},
                {"nLevelText", "/Canvas/HUD/NLevelText"},
                {"fill", "/Canvas/HUD/Fill"},
                {"coinText", "/Canvas/HUD/CoinText"},
                {"plankText", "/Canvas/HUD/PlankText"},
                {"jewelText", "/Canvas/HUD/JewelText"},
                {"fillTheme", "/Canvas/HUD/ThemeBar/FillTheme"},
                {"themeProgressBar", "/Canvas/HUD/ThemeBar"},
                {"feedbackText", "/Canvas/HUD/FeedbackText"},
                {"feedbackMessages", {"Great!", "Super!", "Wow!"}},
                {"textwaitInterval", 0.02},
                {"feedbacktextPos", {0, 1, 0}},
                {"floatingText", "Floating"},
                {"playerMenuNameText", "/Canvas/HUD/PlayerMenu/Name"},
                {"playerMenuDialogText", "/Canvas/HUD/PlayerMenu/Dialog"},
                {"playerEmot", "/Canvas/HUD/PlayerMenu/Emot"},
                {"playerMenuBgImage", "/Canvas/HUD/PlayerMenu"},
                {"statusMenuNameText", "/Canvas/HUD/StatusMenu/Name"},
                {"statusMenuDialogText", "/Canvas/HUD/StatusMenu/Dialog"},
                {"statusEmot", "/Canvas/HUD/StatusMenu/Emot"},
                {"statusMenuBgImage", "/Canvas/HUD/StatusMenu"},
                {"statusMenu", "/Canvas/HUD/StatusMenu"},
                {"fadeInterval", 1},
                {"delayAmount", 2}};
    // Both panels have the same parts: the background image on the panel itself and three labels
    // below it, which fade together.
    auto menu = [](const std::string& name) {
        return Node(name, {{{"type", "RectTransform"}}, {{"type", "Image"}}},
                    {Label("Name"), Label("Dialog"), Label("Emot", "RichTextLabel")});
    };
    json feedback = Label("FeedbackText", "RichTextLabel");
    // Starts inactive, so an active feedback text later shows that the view switched it on.
    feedback["active"] = false;
    json canvas =
        Node("Canvas", {{{"type", "Canvas"}}},
             {Node("HUD", {{{"type", "RectTransform"}}, hud},
                   {Label("CLevelText"), Label("NLevelText"), Picture("Fill"),
                    Label("CoinText", "RichTextLabel"), Label("PlankText", "RichTextLabel"),
                    Label("JewelText", "RichTextLabel"),
                    Node("ThemeBar", json::array(), {Picture("FillTheme")}), feedback,
                    menu("PlayerMenu"), menu("StatusMenu")})});
    return {{"objects",
             {Node("GameManager", {{{"type", "GameManager"},
                                    {"enemyCount", {0, 0, 0, 0}},
                                    {"levelNo", "/LevelLabel"}}}),
              Node("LevelLabel", {{{"type", "TextLabel3D"}}}), runner_test::AudioManagerObject(),
              canvas}}};
}

class InGameViewTest : public testing_support::GameFixture {
protected:
    // The engine has to be started before its store can be filled, and the store has to be filled
    // before the load, because the HUD reads the level and the coins when it starts. The
    // template's name must match the "floatingText" field.
    void LoadHud() {
        StartEngine();
        store().SetInt("Level", 4);
        store().SetInt("Coin", 25);
        LoadScenes({HudScene()}, {{"Floating", Node("Floating", {{{"type", "TextLabel3D"}}})}});
        Step();
    }
    game::InGameView& hud() { return Get<game::InGameView>("/Canvas/HUD"); }
    float Alpha(const std::string& path) { return Get<engine::Graphic>(path).color.a; }
    // Gives the background first, then name, dialog and emot, so one comparison covers the whole
    // panel.
    std::vector<float> PanelAlphas(const std::string& menu) {
        std::string base = "/Canvas/HUD/" + menu;
        return {Alpha(base), Alpha(base + "/Name"), Alpha(base + "/Dialog"), Alpha(base + "/Emot")};
    }
    engine::RichTextLabel& feedback() {
        return Get<engine::RichTextLabel>("/Canvas/HUD/FeedbackText");
    }
    float FeedbackY() {
        return Get<engine::RectTransform>("/Canvas/HUD/FeedbackText").anchoredPosition.y;
    }
    static void ExpectMidFade(const std::vector<float>& alphas) {
        for (float a : alphas) {
            EXPECT_GT(a, 0);
            EXPECT_LT(a, 1);
        }
    }
    // Seeds the game's random source so the next feedback text picks `index` of `count`.
    void NextPickIs(int index, int count) {
        // Tries seeds on a generator of its own until the first draw is the wanted one, then gives
        // that seed to the engine. Another draw between this and the feedback call would use up
        // the pick, so call it right before.
        for (std::uint32_t seed = 1;; ++seed)
            if (engine::Random(seed).Range(0, count) == index) return engine().random.Seed(seed);
    }
};

TEST_F(InGameViewTest, StartShowsTheLevelsAndTheStoredCoins) {
    LoadHud();
    EXPECT_EQ(Text("/Canvas/HUD/CLevelText"), "4");
    // The second label shows the level after the current one, here 4 + 1.
    EXPECT_EQ(Text("/Canvas/HUD/NLevelText"), "5");
    EXPECT_EQ(Text("/Canvas/HUD/CoinText"), "25");
}

TEST_F(InGameViewTest, LevelLabelsAndProgressBar) {
    LoadHud();
    hud().SetProgressBar(7);
    EXPECT_EQ(Text("/Canvas/HUD/CLevelText"), "7");
    EXPECT_EQ(Text("/Canvas/HUD/NLevelText"), "8");
    hud().IncreaseProgressBarAmount(0.5f);
    EXPECT_EQ(Get<engine::Image>("/Canvas/HUD/Fill").fillAmount(), 0.5f);
    // 1.5 is more than a full bar, so the fill stops at 1.
    hud().IncreaseProgressBarAmount(1.5f);
    EXPECT_EQ(Get<engine::Image>("/Canvas/HUD/Fill").fillAmount(), 1.0f);
}

TEST_F(InGameViewTest, PanelsFadeOutAfterTheirDelays) {
    LoadHud();
    // The player panel is halfway through its fade, while the status panel has not begun and must
    // still be fully opaque.
    StepSeconds(2.5f);
    ExpectMidFade(PanelAlphas("PlayerMenu"));
    for (float a : PanelAlphas("StatusMenu")) EXPECT_EQ(a, 1);
    StepSeconds(0.5f);  // 3 s after the HUD started
    EXPECT_EQ(PanelAlphas("PlayerMenu"), (std::vector<float>{0, 0, 0, 0}));
    // 4.5 s in all, the middle of the status panel's fade.
    StepSeconds(1.5f);
    ExpectMidFade(PanelAlphas("StatusMenu"));
    StepSeconds(0.5f);  // 5 s
    EXPECT_EQ(PanelAlphas("StatusMenu"), (std::vector<float>{0, 0, 0, 0}));
}

TEST_F(InGameViewTest, UnfadedStatusPanelShowsAtOnceAfterTheDelayAndFadesAgain) {
    LoadHud();
    // Both panels have finished fading, so the status panel starts from an alpha of 0.
    StepSeconds(5);
    // Switched off by hand so the next check shows that the call switches it on again.
    Object("/Canvas/HUD/StatusMenu").SetActive(false);
    hud().UnFadeStatusMenu();
    EXPECT_TRUE(Object("/Canvas/HUD/StatusMenu").activeSelf());
    // Just short of the delay of 2 s: the object is active but still invisible.
    StepSeconds(1.9f);
    EXPECT_EQ(PanelAlphas("StatusMenu"), (std::vector<float>{0, 0, 0, 0}));
    StepSeconds(0.15f);  // past 1/255 of the fade: opaque
    EXPECT_EQ(PanelAlphas("StatusMenu"), (std::vector<float>{1, 1, 1, 1}));
    // About 4.45 s after the call: the 2 s before showing and another 2 s of waiting are over, so
    // the new fade is near its middle. The 0.6 s below takes it past 5 s and to its end.
    StepSeconds(2.4f);
    ExpectMidFade(PanelAlphas("StatusMenu"));
    StepSeconds(0.6f);
    EXPECT_EQ(PanelAlphas("StatusMenu"), (std::vector<float>{0, 0, 0, 0}));
}

TEST_F(InGameViewTest, FeedbackTextPairsTheMessageWithItsSprite) {
    LoadHud();
    // Index 1 of the three messages is "Super!", and the same index has to appear as the sprite
    // number.
    NextPickIs(1, 3);
    hud().ShowFeedbackTextGeneric();
    EXPECT_TRUE(ConsoleHas("ShowFeedbackTextGeneric called"));
    EXPECT_EQ(feedback().text, "Super! <sprite=1>");
    EXPECT_TRUE(Object("/Canvas/HUD/FeedbackText").activeSelf());
    std::vector<engine::RichTextRun> runs = feedback().Runs();
    ASSERT_FALSE(runs.empty());
    // The tag at the end must be read as a sprite of the label's font size and not shown as plain
    // text.
    EXPECT_EQ(runs.back(), engine::RichTextRun::Sprite(1, feedback().fontSize));
}

TEST_F(InGameViewTest, FeedbackTextRisesEachIntervalThenVanishesAtItsHeight) {
    LoadHud();
    const float step = 10.2f / 60;  // rise speed times the frame time
    hud().ShowFeedbackTextGeneric();
    // The first rise of 0.17 happens within the call itself, before another frame has run.
    EXPECT_NEAR(FeedbackY(), step, 1e-5f);
    // The channels are written as 255 here, not 1, and the alpha goes down by 1 with each rise:
    // 254 now, 253 after the next.
    EXPECT_EQ(feedback().color, (engine::Color{255, 255, 255, 254}));
    Step();
    // One frame is about 0.017 s, less than the 0.02 s of waiting, so nothing moves until the
    // second.
    EXPECT_NEAR(FeedbackY(), step, 1e-5f);  // waits 0.02 s: two frames
    Step();
    EXPECT_NEAR(FeedbackY(), 2 * step, 1e-5f);
    EXPECT_EQ(feedback().color, (engine::Color{255, 255, 255, 253}));
    // At 0.17 a rise, the sixth is the first to pass the height of 1. With one rise every two
    // frames it comes ten frames after the first, well within this time. The text is then put back
    // to 0 and made fully transparent.
    StepSeconds(0.2f);
    EXPECT_EQ(FeedbackY(), 0);
    EXPECT_EQ(Get<engine::RectTransform>("/Canvas/HUD/FeedbackText").anchoredPosition.x, 0);
    EXPECT_EQ(feedback().color, (engine::Color{0, 0, 0, 0}));
}

TEST_F(InGameViewTest, CollectibleFeedbackPlaysThePickupSound) {
    LoadHud();
    // The sound and the text must work without a collectible to refer to.
    hud().ShowFeedbackTextForCollectible(nullptr);
    EXPECT_TRUE(ConsoleHas("ShowFeedbackTextForCollectible called"));
    EXPECT_EQ(PlayCount("/AudioManager/Sfx0"), 1);
    // The pick is not seeded here, so the test asks only that some message has replaced the "-".
    EXPECT_NE(feedback().text, "-");
}

TEST_F(InGameViewTest, NoMessagesNoFeedbackText) {
    LoadHud();
    // With no messages there is nothing to pick from: the call is still logged, but the label
    // stays as it was and no error is counted.
    hud().feedbackMessages.clear();
    hud().ShowFeedbackTextGeneric();
    Step();
    EXPECT_TRUE(ConsoleHas("ShowFeedbackTextGeneric called"));
    EXPECT_EQ(feedback().text, "-");
    EXPECT_EQ(engine().errorCount(), 0);
}

TEST_F(InGameViewTest, OneFeedbackStepWithoutWaiting) {
    LoadHud();
    Step();
    // Called directly, this makes a single rise, and the alpha stays at 255 because no earlier
    // step has lowered it.
    hud().ShowFeedbackText();
    EXPECT_TRUE(Object("/Canvas/HUD/FeedbackText").activeSelf());
    EXPECT_NEAR(FeedbackY(), 10.2f / 60, 1e-5f);
    EXPECT_EQ(feedback().color, (engine::Color{255, 255, 255, 255}));
    // Puts the text at the height where it ends, so the next call must clear it and set both
    // coordinates to 0, the x of 5 included.
    Get<engine::RectTransform>("/Canvas/HUD/FeedbackText").anchoredPosition = {5, 1};
    hud().ShowFeedbackText();
    EXPECT_EQ(Get<engine::RectTransform>("/Canvas/HUD/FeedbackText").anchoredPosition,
              engine::Vector2(0, 0));
    EXPECT_EQ(feedback().color, (engine::Color{0, 0, 0, 0}));
}

// The fill is the number of levels already done within the current five, over five. Level 3 has
// two behind it, so 2 / 5 = 0.4; level 6 begins a new five and gives 0.
struct ThemeCase {
    int level;
    float fill;
    const char* fillLine;
};

class ThemeBarTest : public InGameViewTest, public ::testing::WithParamInterface<ThemeCase> {};

TEST_P(ThemeBarTest, FillsWithinTheThemesFiveLevels) {
    LoadHud();
    // Set directly on the view, in place of the 4 it was loaded with.
    hud().level = GetParam().level;
    hud().SetThemeProgressBarUI();
    EXPECT_NEAR(Get<engine::Image>("/Canvas/HUD/ThemeBar/FillTheme").fillAmount(), GetParam().fill,
                1e-6f);
    EXPECT_TRUE(ConsoleHas(GetParam().fillLine));
    EXPECT_TRUE(ConsoleHas("Level: " + std::to_string(GetParam().level)));
    EXPECT_TRUE(Object("/Canvas/HUD/ThemeBar").activeSelf());
}

// The rows take the first and last level of the groups of five, where a count that is off by one
// would show. The bar never gets past 0.8, as the fifth level itself is not counted as done.
INSTANTIATE_TEST_SUITE_P(
    Levels, ThemeBarTest,
    ::testing::Values(ThemeCase{3, 0.4f, "Fill Amount: 0.4"},
                      ThemeCase{5, 0.8f, "Fill Amount: 0.8"}, ThemeCase{6, 0, "Fill Amount: 0"},
                      ThemeCase{10, 0.8f, "Fill Amount: 0.8"}, ThemeCase{11, 0, "Fill Amount: 0"},
                      ThemeCase{15, 0.8f, "Fill Amount: 0.8"}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST_F(InGameViewTest, ThemeBarHidesPastLevelFifteen) {
    LoadHud();
    // A value the method would not produce itself, so finding it unchanged shows that the fill was
    // not touched.
    Get<engine::Image>("/Canvas/HUD/ThemeBar/FillTheme").SetFillAmount(0.3f);
    hud().level = 16;
    hud().SetThemeProgressBarUI();
    EXPECT_FALSE(Object("/Canvas/HUD/ThemeBar").activeSelf());
    EXPECT_EQ(Get<engine::Image>("/Canvas/HUD/ThemeBar/FillTheme").fillAmount(), 0.3f);
    EXPECT_FALSE(ConsoleHas("Level: 16"));
}

TEST_F(InGameViewTest, SpendingLowersTheStoredBalance) {
    LoadHud();
    // Changed after the HUD had already read 25, so a result of 70 means the balance is taken from
    // the store at the time of spending.
    store().SetInt("Coin", 100);
    hud().DecrementScore(30);
    // The balance was put in as an int, and after spending it is read as a float.
    EXPECT_EQ(store().GetFloat("Coin"), 70.0f);
    EXPECT_EQ(hud().oldScore, 70.0f);
    EXPECT_TRUE(ConsoleHas("Coins:70"));
}

TEST_F(InGameViewTest, FloatingTextsSpawnUnderTheHud) {
    LoadHud();
    hud().ShowFloatingText({1, 2, 3}, 10);
    hud().ShowBonusText({0, 0, 0});
    std::vector<engine::TextLabel3D*> texts;
    // The HUD's own labels are of other types, so among its direct children only the spawned texts
    // have a TextLabel3D. They come in the order of the calls.
    for (engine::Transform* child : Object("/Canvas/HUD").transform().children())
        if (auto* text = child->gameObject().GetComponent<engine::TextLabel3D>())
            texts.push_back(text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->text, "+10");
    EXPECT_EQ(texts[0]->transform().position(), engine::Vector3(1, 2, 3));
    // The leading spaces are part of the text and are compared too.
    EXPECT_EQ(texts[1]->text, "     Awesome!");
    EXPECT_EQ(texts[1]->color, (engine::Color{1, 0, 0, 1}));
}

}  // namespace
