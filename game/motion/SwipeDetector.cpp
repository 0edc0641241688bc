/*
 * Update walks the frame's touches and keeps two points: fingerUpPosition, where the current
 * stretch began, and fingerDownPosition, where the finger is now. DetectSwipe compares them, takes
 * the direction from the longer axis and raises OnSwipe through SendSwipe. There is one pair of
 * points for the component, not one per finger.
 */
#include "game/motion/SwipeDetector.h"

#include <cmath>

#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"

namespace game {

void SwipeDetector::Register(engine::Registry& registry) {
    registry.Register<SwipeDetector>("SwipeDetector")
        .State("fingerDownPosition", &SwipeDetector::fingerDownPosition)
        .State("fingerUpPosition", &SwipeDetector::fingerUpPosition)
        .Field("detectSwipeOnlyAfterRelease", &SwipeDetector::detectSwipeOnlyAfterRelease)
        .Field("minDistanceForSwipe", &SwipeDetector::minDistanceForSwipe)
        .StaticListeners("OnSwipe", &SwipeDetector::OnSwipe);
}

// A cancelled touch is not judged.
void SwipeDetector::Update() {
    const engine::Input& input = engine().input;
    for (int i = 0; i < input.touchCount(); ++i) {
        const engine::Touch& touch = input.GetTouch(i);
        // Both points start together, so the measured distance is zero until the finger moves.
        if (touch.phase == engine::TouchPhase::Began) {
            fingerUpPosition = touch.position;
            fingerDownPosition = touch.position;
        }
        if (!detectSwipeOnlyAfterRelease && touch.phase == engine::TouchPhase::Moved) {
            fingerDownPosition = touch.position;
            DetectSwipe();
        }
        if (touch.phase == engine::TouchPhase::Ended) {
            fingerDownPosition = touch.position;
            DetectSwipe();
        }
    }
}

void SwipeDetector::DetectSwipe() {
    // A short movement leaves the start point alone, so small steps add up: with a limit of 20,
    // moves of 8 pixels pass at the third, 24.
    if (!SwipeDistanceCheckMet()) return;
    if (IsVerticalSwipe()) {
        // A movement of (30, -50) is vertical, since 50 > 30, and goes Down.
        float rise = fingerDownPosition.y - fingerUpPosition.y;
        SendSwipe(rise > 0 ? SwipeDirection::Up : SwipeDirection::Down);
    } else {
        float run = fingerDownPosition.x - fingerUpPosition.x;
        SendSwipe(run > 0 ? SwipeDirection::Right : SwipeDirection::Left);
    }
    // Moved only after the raise, because SendSwipe reads both points; lifting the finger here
    // then reports nothing more.
    fingerUpPosition = fingerDownPosition;
}

bool SwipeDetector::SwipeDistanceCheckMet() const {
    return VerticalMovementDistance() > minDistanceForSwipe ||
           HorizontalMovementDistance() > minDistanceForSwipe;
}

// Equal distances count as horizontal.
bool SwipeDetector::IsVerticalSwipe() const {
    return VerticalMovementDistance() > HorizontalMovementDistance();
}

float SwipeDetector::VerticalMovementDistance() const {
    return std::fabs(fingerDownPosition.y - fingerUpPosition.y);
}

float SwipeDetector::HorizontalMovementDistance() const {
    return std::fabs(fingerDownPosition.x - fingerUpPosition.x);
}

void SwipeDetector::SendSwipe(SwipeDirection direction) {
    OnSwipe.Raise({fingerDownPosition, fingerUpPosition, direction});
}

}  // namespace game
