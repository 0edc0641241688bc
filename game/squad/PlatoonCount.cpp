/*
 * Recounts the platoon's living members on every update and writes the number into the label.
 */
#include "game/squad/PlatoonCount.h"

#include <algorithm>

#include "engine/reflect/Registry.h"
#include "engine/ui/Graphic.h"
#include "game/squad/Platoon.h"
#include "game/squad/Unit.h"

namespace game {

void PlatoonCount::Register(engine::Registry& registry) {
    registry.Register<PlatoonCount>("PlatoonCount")
        .Field("platoon", &PlatoonCount::platoon)
        .Field("countText", &PlatoonCount::countText);
}

void PlatoonCount::Update() {
    const std::vector<engine::Ref<Unit>>& units = platoon->units;
    // The same test as Platoon::CheckIfAllDead, so the label reads 0 exactly when that returns
    // true: empty references and dead units still listed are left out.
    auto standing = std::count_if(units.begin(), units.end(), [](const engine::Ref<Unit>& unit) {
        return unit && unit->state != Unit::UnitState::Dead;
    });
    countText->text = std::to_string(standing);
}

}  // namespace game
