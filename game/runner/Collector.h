#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/script/BoundEvent.h"
#include "engine/ui/Graphic.h"

namespace game {

class Collectible;

// Watches a fixed set of collectibles, keeps a label of how many are left, and fires its
// scene-wired events at the first pickup and when none is left.
class Collector : public engine::Component {
public:
    engine::Ref<engine::TextLabel> _text;
    std::vector<engine::Ref<Collectible>> _gatherables;
    engine::BoundEvent OnCompleteEvent;
    engine::BoundEvent OnPickedUpFirstEvent;
    std::vector<engine::Ref<Collectible>> _collectiblesRemaining;

    static void Register(engine::Registry& registry);

    void OnEnable() override;

    void HandlePickup(Collectible* collectible);
    void UpdateText();
    void AutoFillCollectibles();
};

}  // namespace game
