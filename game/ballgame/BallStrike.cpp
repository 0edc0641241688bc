/*
 * Turns a ball's first solid contact into one outcome: a hurdle hit, a painted segment or plain
 * removal. The reactions themselves live in the ColorChanger on the same ball.
 */
#include "game/ballgame/BallStrike.h"

#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Registry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/ballgame/ColorChanger.h"

namespace game {

void BallStrike::OnCollisionEnter(const engine::Collision& collision) {
    if (struck_) return;
    // Set before anything else, so further contacts of this ball change nothing.
    struck_ = true;
    Stop();
    engine::SceneObject& hit = *collision.gameObject;
    auto& changer = gameObject().RequireComponent<ColorChanger>();
    if (hit.CompareTag("red")) {
        changer.HeartsFun(hit);
    } else if (hit.CompareTag("segment") &&
               !hit.RequireComponent<engine::MeshRenderer>().enabled()) {
        // The ball must outlive this call, because ChangeColor runs on its ColorChanger and
        // destroys the ball when done. A segment already painted has its renderer on and falls
        // through to the removal below.
        changer.StartSequence(changer.ChangeColor(hit));
        return;
    }
    scene().Destroy(gameObject());
}

void BallStrike::Stop() {
    // Later balls fly through it, and it stays put until it goes.
    for (auto* collider : gameObject().GetComponents<engine::Collider>())
        collider->SetEnabled(false);
    gameObject().RequireComponent<engine::Rigidbody>().isKinematic = true;
}

void BallStrike::Register(engine::Registry& registry) {
    registry.Register<BallStrike>("BallStrike").State("struck", &BallStrike::struck_);
}

}  // namespace game
