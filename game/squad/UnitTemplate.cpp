/*
 * Registers a unit's numbers for scene files, names the opposing faction and copies the numbers
 * between templates.
 */
#include "game/squad/UnitTemplate.h"

#include "engine/reflect/Registry.h"

namespace game {

void UnitTemplate::Register(engine::Registry& registry) {
    registry.Register<UnitTemplate>("UnitTemplate")
        .Field("faction", &UnitTemplate::faction)
        .Field("health", &UnitTemplate::health)
        .Field("attackPower", &UnitTemplate::attackPower)
        .Field("attackSpeed", &UnitTemplate::attackSpeed)
        .Field("engageDistance", &UnitTemplate::engageDistance)
        .Field("guardDistance", &UnitTemplate::guardDistance);
}

UnitTemplate::Faction UnitTemplate::GetOtherFaction() const {
    return faction == Faction::Locals ? Faction::Foreigners : Faction::Locals;
}

// Covers the same fields as Register. A number added to the class has to be added here too, or a
// unit's own copy would keep its default.
void UnitTemplate::CopyFrom(const UnitTemplate& other) {
    faction = other.faction;
    health = other.health;
    attackPower = other.attackPower;
    attackSpeed = other.attackSpeed;
    engageDistance = other.engageDistance;
    guardDistance = other.guardDistance;
}

}  // namespace game
