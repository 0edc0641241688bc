#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

struct AICommand;
class Unit;

// Units commanded as one body: a command's destination becomes the centre of a ring of slots,
// one per member, and each member gets the command with its own slot. A member that dies
// leaves the platoon.
class Platoon : public engine::Component {
public:
    static void Register(engine::Registry& registry);

    std::vector<engine::Ref<Unit>> units;
    std::vector<engine::Vector3> tempPositions;
    float formationOffset = 3;  // the ring's radius

    void Start() override;

    // Rewrites `command`'s destination with each member's slot in turn (a lone member goes to
    // the centre itself).
    void ExecuteCommand(AICommand& command);
    void AddUnit(engine::Ref<Unit> unitToAdd);
    int AddUnits(std::vector<engine::Ref<Unit>> unitsToAdd);
    bool RemoveUnit(engine::Ref<Unit> unitToRemove);
    void Clear();
    std::vector<engine::Vector3> GetCurrentPositions();
    std::vector<engine::Vector3> GetFormationPositions(const engine::Vector3& formationCenter);
    // Places member i at entry i, for as many members as both lists hold.
    void SetPositions(const std::vector<engine::Vector3>& positions);
    bool CheckIfAllDead();

private:
    void UnitDeadHandler(Unit* whoDied);
};

}  // namespace game
