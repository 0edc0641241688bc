/*
 * Holds the run's score beside the values loaded from the store. Start reads the saved balance and
 * best, contacts add to `score`, and Update saves a new best as soon as it is beaten.
 */
#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/ui/Graphic.h"

namespace game {

// The run's score, the saved high score and the score side of the coin balance.
class Score : public engine::Component {
public:
    static inline engine::Ref<Score> instance;

    float oldScore = 0;
    float score = 0;
    float highScore = 0;
    int winScore = 0;
    engine::Ref<engine::TextLabel> coinText;
    engine::Ref<engine::TextLabel> highScoreUI;
    engine::Ref<engine::TextLabel> testText;
    engine::TemplateRef floatingText;

    static void Register(engine::Registry& registry);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void ShowFloatingText(const engine::Vector3& p, float _score);
    void ShowBonusText(const engine::Vector3& p);
    // Leaves `oldScore` as it was, so a repeated call writes the same sum instead of adding the
    // score twice.
    void SaveScore();
    void AddScore(int count);
    void DecrementScore(int amount);
    void MultiplyScore(float v);
};

}  // namespace game
