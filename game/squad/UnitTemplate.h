#pragma once

#include <array>

#include "engine/reflect/EnumNames.h"
#include "engine/scene/Component.h"

namespace game {

// A kind of unit's numbers, shared by every unit made from it until each takes its own copy
// before its first frame.
class UnitTemplate : public engine::Component {
public:
    // The names are also the tags the hostile search looks for.
    enum class Faction { Locals, Foreigners };

    static void Register(engine::Registry& registry);

    Faction faction = Faction::Locals;
    int health = 10;
    int attackPower = 2;
    float attackSpeed = 1;  // blows per second
    float engageDistance = 1;
    float guardDistance = 5;

    Faction GetOtherFaction() const;
    // The numbers of `other`, so a unit can own a copy.
    void CopyFrom(const UnitTemplate& other);
};

}  // namespace game

template <>
struct engine::EnumNames<game::UnitTemplate::Faction> {
    static constexpr std::array names = {"Locals", "Foreigners"};
};
