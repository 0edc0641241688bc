#include "game/runner/Collectible.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/Registry.h"
#include "game/economy/InGameView.h"
#include "game/economy/UIManager.h"
#include "game/runner/Player.h"

namespace game {

// textobj is run-time state that nothing reads, so it is not a scene field.
void Collectible::Register(engine::Registry& registry) {
    registry.Register<Collectible>("Collectible")
        .Listeners("OnPickup", &Collectible::OnPickup)
        .State("textobj", &Collectible::textobj);
}

void Collectible::OnTriggerEnter(engine::Collider& other) {
    // The runner is known by its name here, not its tag.
    if (other.gameObject().name != "Player") return;
    OnPickup.Add(&*UIManager::instance->inGameView, &InGameView::ShowFeedbackTextForCollectible);
    if (gameObject().CompareTag("plank")) OnPickup.Add(&*Player::instance, &Player::HandleStacking);
    OnPickup.Raise(this);
    gameObject().SetActive(false);
}

}  // namespace game
