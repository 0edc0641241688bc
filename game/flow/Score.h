#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"

namespace game {

// The run's score and the score side of the coin balance.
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

    void Awake() override;
    void Start() override;
    void SaveScore();
};

}  // namespace game
