#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/script/Event.h"
#include "game/motion/SwipeData.h"

namespace game {

// Turns finger movements into swipes up, down, left or right, each raised on the class-wide
// OnSwipe (cleared when a scene loads). A movement is a swipe once it covers more than
// minDistanceForSwipe pixels on an axis; it is judged as the finger moves (or only when it
// lifts, with detectSwipeOnlyAfterRelease), and each swipe starts the next from where it ended.
class SwipeDetector : public engine::Component {
public:
    static inline engine::ClassWideEvent<SwipeData> OnSwipe;

    engine::Vector2 fingerDownPosition{0, 0};
    engine::Vector2 fingerUpPosition{0, 0};
    bool detectSwipeOnlyAfterRelease = false;
    float minDistanceForSwipe = 20;

    static void Register(engine::Registry& registry);

    void Update() override;

private:
    void DetectSwipe();
    bool SwipeDistanceCheckMet() const;
    bool IsVerticalSwipe() const;
    float VerticalMovementDistance() const;
    float HorizontalMovementDistance() const;
    void SendSwipe(SwipeDirection direction);
};

}  // namespace game
