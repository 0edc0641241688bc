/*
 * Ends the run when the runner enters this trigger: it halts the runner, counts the stack and
 * opens the result view.
 */
#include "game/colorstack/ColorStackFinish.h"

#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Registry.h"
#include "game/colorstack/PlayerControllerStackColor.h"

namespace game {

void ColorStackFinish::Register(engine::Registry& registry) {
    registry.Register<ColorStackFinish>("ColorStackFinish")
        .Field("resultView", &ColorStackFinish::resultView)
        .Field("stackText", &ColorStackFinish::stackText);
}

void ColorStackFinish::OnTriggerEnter(engine::Collider& other) {
    auto* runner = other.gameObject().GetComponent<PlayerControllerStackColor>();
    // A collider without a runner is ignored, and a runner that is already switched off does not
    // finish twice.
    if (!runner || !runner->enabled()) return;
    // Switched off, it neither runs on nor starts again when the screen is held.
    runner->SetEnabled(false);
    // Disabling the component leaves the body's last velocity in place, so the body would coast on
    // without this.
    other.gameObject().RequireComponent<engine::Rigidbody>().velocity = {0, 0, 0};
    // Stack parents each pickup here, so the child count is the score.
    int stacked = runner->stackPosition->transform().childCount();
    Log("Finish: " + std::to_string(stacked) + " pickups stacked");
    stackText->text = std::to_string(stacked);
    resultView->SetActive(true);
}

}  // namespace game
