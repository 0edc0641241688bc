#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/math/Vector.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/script/TimedSequence.h"
#include "engine/ui/Graphic.h"

namespace game {

// The ball-and-rings controller: fires the balls, finishes rings and builds the next, completes
// and fails levels and restarts them. Ring patterns and the intro panel read its class-wide
// values.
class BallHandler : public engine::Component {
public:
    static void Register(engine::Registry& registry);

    static inline float rotationSpeed = 130;
    static inline float rotationTime = 3;
    static inline int currentCircleNo = 0;
    static inline int CircleCount = 0;
    static inline engine::Color oneColor{0, 0, 0, 0};

    engine::TemplateRef ball;
    engine::Ref<engine::SceneObject> dummyBall;
    engine::Ref<engine::SceneObject> btn;
    engine::Ref<engine::SceneObject> levelComplete;
    engine::Ref<engine::SceneObject> failScreen;
    engine::Ref<engine::SceneObject> startGameScreen;
    engine::Ref<engine::SceneObject> circleEffect;
    engine::Ref<engine::SceneObject> completeEffect;
    float speed = 100;
    int ballsCount = 0;
    int circleNo = 0;
    int heartsNo = 0;
    std::vector<engine::Color> ChangingColors;
    engine::Ref<engine::SpriteRenderer> spr;
    // A material is a renderer's colour here: the splash of the balls.
    engine::Ref<engine::MeshRenderer> splashMat;
    bool gameFail = false;
    std::vector<engine::Ref<engine::Image>> balls;
    std::vector<engine::Ref<engine::SceneObject>> Hearts;
    engine::Ref<engine::TextLabel> total_balls_text;
    engine::Ref<engine::TextLabel> count_balls_text;
    engine::Ref<engine::TextLabel> levelCompleteText;
    engine::Ref<engine::AudioSource> completeSound;
    engine::Ref<engine::AudioSource> gameFailSound;

    void Start() override;

    void HitBall();
    void DeleteAllCircles();
    void FailGame();
    void HeartsLow();

    void ResetGame();
    void ChangeBallsCount();
    void MakeHurdles();
    void StopCircle();
    void FailScreen();
    void MakeANewCircle();
    engine::TimedSequence HideBtn();
    engine::TimedSequence LevelCompleteScreen();
    engine::TimedSequence CircleEffect();

private:
    void ShowActiveColor();
    void LogRing();
    // The finished ring: its segments gone, its body in the ring's colour.
    void CollapseActiveCircle();
    void RemoveAllCircles();
};

}  // namespace game
