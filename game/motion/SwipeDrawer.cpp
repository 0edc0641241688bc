/*
 * On waking it finds the line renderer on its own object and subscribes to the class-wide swipe
 * event; each swipe then overwrites the same two line points, so earlier swipes leave no trace.
 */
#include "game/motion/SwipeDrawer.h"

#include "engine/camera/Camera.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/Scene.h"
#include "game/motion/SwipeDetector.h"

namespace game {

void SwipeDrawer::Register(engine::Registry& registry) {
    registry.Register<SwipeDrawer>("SwipeDrawer")
        .State("lineRenderer", &SwipeDrawer::lineRenderer)
        .State("zOffset", &SwipeDrawer::zOffset);
}

void SwipeDrawer::Awake() {
    // Fetched before subscribing, so the handler already has a renderer when the first swipe
    // arrives.
    lineRenderer = GetComponent<engine::LineRenderer>();
    SwipeDetector::OnSwipe.Add(this, &SwipeDrawer::SwipeDetector_OnSwipe);
}

void SwipeDrawer::SwipeDetector_OnSwipe(SwipeData data) {
    const engine::Camera& camera = engine::RequireMainCamera(scene());
    engine::Vector3 from = camera.ScreenToWorldPoint({data.StartPosition, zOffset});
    engine::Vector3 to = camera.ScreenToWorldPoint({data.EndPosition, zOffset});
    lineRenderer->SetPositionCount(2);
    lineRenderer->SetPosition(0, from);
    lineRenderer->SetPosition(1, to);
}

}  // namespace game
