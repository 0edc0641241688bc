/*
 * Logs the direction of each swipe, once Awake has signed it up for the detector's class-wide
 * event.
 */
#include "game/motion/SwipeLogger.h"

#include "engine/reflect/Registry.h"
#include "game/motion/SwipeDetector.h"

namespace game {

void SwipeLogger::Register(engine::Registry& registry) {
    registry.Register<SwipeLogger>("SwipeLogger");
}

void SwipeLogger::Awake() {
    SwipeDetector::OnSwipe.Add(this, &SwipeLogger::SwipeDetector_OnSwipe);
}

void SwipeLogger::SwipeDetector_OnSwipe(SwipeData data) {
    // The name comes from the table beside SwipeDirection, which must keep the enum's order.
    Log("Swipe in Direction: " + engine::EnumName(data.Direction));
}

}  // namespace game
