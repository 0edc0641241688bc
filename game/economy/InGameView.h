/*
 * Declares the HUD component that other game code calls to show totals, progress and messages. The
 * currency calls only write a number the caller has already worked out, so the HUD does not add up
 * coins, planks or jewels itself. The texts, images and objects are references bound by the scene,
 * and the methods use most of them without a null test. Feedback text and panel fades run over
 * several frames, timed by the interval and delay fields.
 */
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/ui/Graphic.h"

namespace engine {
// A forward declaration is enough here because the class appears only as a return type; code that
// defines or calls such a method needs the full header.
class TimedSequence;
}

namespace game {

class Collectible;

// The in-game HUD: level labels, progress bars, the currency counters, the rising feedback
// text and the dialogue panels that fade out when play begins.
class InGameView : public engine::Component {
public:
    engine::Ref<engine::TextLabel> cLevelText;
    engine::Ref<engine::TextLabel> nLevelText;
    engine::Ref<engine::Image> fill;
    // Read by SetThemeProgressBarUI alone among the methods of this class; the level labels take
    // theirs from GameManager or from an argument.
    int level = 0;
    int levelCounter = 0;
    float startDistance = 0;
    float distance = 0;
    engine::Ref<engine::SceneObject> finish;
    engine::Ref<engine::SceneObject> hand;
    engine::Ref<engine::TextLabel3D> levelNo;
    engine::Ref<engine::RichTextLabel> swipeText;
    engine::Ref<engine::RichTextLabel> cityText;
    engine::Ref<engine::TextLabel> cThemeText;
    engine::Ref<engine::TextLabel> nThemeText;
    engine::Ref<engine::Image> cThemeImage;
    engine::Ref<engine::Image> nThemeImage;
    engine::Ref<engine::Image> fillTheme;
    engine::Ref<engine::SceneObject> themeProgressBar;
    // Balance left after the latest DecrementScore, which computes it afresh from the store and
    // not from the value kept here.
    float oldScore = 0;
    // Scaled by MultiplyScore and separate from the stored coins, which that call leaves alone.
    float score = 0;
    float highScore = 0;
    int winScore = 0;
    engine::Ref<engine::RichTextLabel> coinText;
    engine::Ref<engine::RichTextLabel> plankText;
    engine::Ref<engine::RichTextLabel> jewelText;
    engine::Ref<engine::RichTextLabel> feedbackText;
    engine::Ref<engine::RichTextLabel> playerText;
    engine::Ref<engine::RichTextLabel> highScoreUI;
    engine::Ref<engine::TextLabel> testText;
    float feedbacktextmaxY = 1;
    // Seconds between two steps of MoveTextInTime.
    float textwaitInterval = 0;
    // Only y is read by the feedback methods: the height at which the text stops and hides.
    engine::Vector3 feedbacktextPos{0, 0, 0};
    engine::Vector3 playertextPos{0, 0, 0};
    float textmoveSpeed = 10.2f;
    // The position in this list is also the sprite number shown behind the message.
    std::vector<std::string> feedbackMessages;
    // Never set: the HUD is reached through the wallet's inGameView.
    static inline engine::Ref<InGameView> instance;
    engine::TemplateRef floatingText;
    engine::Ref<engine::TextLabel> playerMenuDialogText;
    engine::Ref<engine::TextLabel> playerMenuNameText;
    engine::Ref<engine::RichTextLabel> playerEmot;
    engine::Ref<engine::Image> playerMenuBgImage;
    engine::Ref<engine::TextLabel> statusMenuDialogText;
    engine::Ref<engine::TextLabel> statusMenuNameText;
    engine::Ref<engine::RichTextLabel> statusEmot;
    engine::Ref<engine::Image> statusMenuBgImage;
    engine::Ref<engine::SceneObject> statusMenu;
    float fadeInterval = 0;  // 0 to 10 s
    // Used once for the player panel and doubled for the status panel's fade-out.
    float delayAmount = 0;   // 1 to 10 s
    std::vector<engine::Ref<engine::TextLabel>> missionMenuDialogText;
    std::vector<engine::Ref<engine::TextLabel>> missionMenuNameText;
    std::vector<engine::Ref<engine::RichTextLabel>> missionEmot;
    std::vector<engine::Ref<engine::Image>> missionMenuBgImage;
    float missionFadeInterval = 0;  // 0 to 10 s
    float missionDelayAmount = 0;   // 1 to 10 s

    static void Register(engine::Registry& registry);

    void Start() override;

    void InitializeMenu();
    void SetProgressBar(int level);
    // Sets the fill to `i` as it stands and adds nothing to the old amount, so the caller passes
    // the whole fraction.
    void IncreaseProgressBarAmount(float i);
    // The argument is the new total, not a difference.
    void AddCoins(int count) { coinText->text = std::to_string(count); }
    // Takes the total left after the removal, and so do the plank and jewel versions.
    void RemoveCoins(int count) { coinText->text = std::to_string(count); }
    void AddPlanks(int count) { plankText->text = std::to_string(count); }
    void RemovePlanks(int count) { plankText->text = std::to_string(count); }
    void AddJewels(int count) { jewelText->text = std::to_string(count); }
    void RemoveJewels(int count) { jewelText->text = std::to_string(count); }

    void FadePlayerMenu();
    void FadeStatusMenu();
    void UnFadeStatusMenu();

    void ShowFeedbackTextGeneric();
    void ShowFeedbackTextForCollectible(Collectible* collectible);
    engine::TimedSequence MoveTextInTime();
    void ShowFeedbackText();

    void SetThemeProgressBarUI();
    void DecrementScore(int amount);
    void MultiplyScore(float v) { score *= v; }
    void ShowFloatingText(const engine::Vector3& p, float _score);
    void ShowBonusText(const engine::Vector3& p);

private:
    // Taking the base type Graphic lets labels and images of one panel share a list.
    void Fade(std::initializer_list<engine::Ref<engine::Graphic>> targets, float alpha,
              float delay);
    void StartFeedbackText();
};

}  // namespace game
