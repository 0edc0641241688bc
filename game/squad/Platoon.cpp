/*
 * Keeps a list of units and spreads one command over them. ExecuteCommand asks
 * GetFormationPositions for one slot per member, then hands each the command in turn. Membership
 * and the OnDie subscription go together: Start subscribes the members already listed, AddUnit and
 * RemoveUnit change both, and a death comes back through UnitDeadHandler to RemoveUnit. The two
 * position getters share `tempPositions` as their work buffer.
 */
#include "game/squad/Platoon.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/Registry.h"
#include "engine/scene/SceneObject.h"
#include "game/squad/AICommand.h"
#include "game/squad/Unit.h"

namespace game {

void Platoon::Register(engine::Registry& registry) {
    registry.Register<Platoon>("Platoon")
        .Field("units", &Platoon::units)
        .State("tempPositions", &Platoon::tempPositions)
        .State("formationOffset", &Platoon::formationOffset)
        .Method("AddUnit", &Platoon::AddUnit)
        .Method("AddUnits", &Platoon::AddUnits)
        .Method("RemoveUnit", &Platoon::RemoveUnit)
        .Method("Clear", &Platoon::Clear)
        .Method("CheckIfAllDead", &Platoon::CheckIfAllDead);
}

void Platoon::Start() {
    for (const engine::Ref<Unit>& unit : units) unit->OnDie.Add(this, &Platoon::UnitDeadHandler);
}

// Spaces the slots evenly round the centre at its height. With 4 units and an offset of 3, unit 1
// gets 360 / 4 * 1 = 90 degrees, so its slot lies 3 along z from the centre. An empty platoon
// never enters the loop, so nothing is divided by zero.
std::vector<engine::Vector3> Platoon::GetFormationPositions(
    const engine::Vector3& formationCenter) {
    size_t count = units.size();
    float radius = formationOffset;
    tempPositions.assign(count, engine::Vector3(0));
    for (size_t i = 0; i < count; ++i) {
        float angle = 360.0f / static_cast<float>(count) * static_cast<float>(i) * 0.017453292f;
        tempPositions[i] = {formationCenter.x + std::cos(angle) * radius, formationCenter.y,
                            formationCenter.z + std::sin(angle) * radius};
    }
    return tempPositions;
}

void Platoon::ExecuteCommand(AICommand& command) {
    std::vector<engine::Vector3> slots = GetFormationPositions(command.destination);
    // Walks a copy: a Die command makes each member leave the list as it goes.
    std::vector<engine::Ref<Unit>> members = units;
    // `slots` and `members` were both taken from `units` before the first command went out, so
    // index i means the same unit in both even while `units` shrinks.
    for (size_t i = 0; i < members.size(); ++i) {
        if (members.size() > 1) command.destination = slots[i];
        members[i]->ExecuteCommand(command);
    }
}

void Platoon::AddUnit(engine::Ref<Unit> unitToAdd) {
    unitToAdd->OnDie.Add(this, &Platoon::UnitDeadHandler);
    units.push_back(unitToAdd);
}

int Platoon::AddUnits(std::vector<engine::Ref<Unit>> unitsToAdd) {
    // The result is the size of the whole platoon, not the number added: 2 units joining 3 give 5.
    for (const engine::Ref<Unit>& unit : unitsToAdd) AddUnit(unit);
    return static_cast<int>(units.size());
}

bool Platoon::RemoveUnit(engine::Ref<Unit> unitToRemove) {
    auto found = std::find(units.begin(), units.end(), unitToRemove);
    if (found == units.end()) return false;
    // `unitToRemove` is a copy of the caller's reference, so it can still be used to unsubscribe
    // after the list entry is erased.
    units.erase(found);
    unitToRemove->OnDie.Remove(this, &Platoon::UnitDeadHandler);
    return true;
}

void Platoon::Clear() {
    for (const engine::Ref<Unit>& unit : units)
        if (unit) unit->OnDie.Remove(this, &Platoon::UnitDeadHandler);
    units.clear();
}

std::vector<engine::Vector3> Platoon::GetCurrentPositions() {
    tempPositions.clear();
    for (const engine::Ref<Unit>& unit : units)
        tempPositions.push_back(unit->transform().position());
    // Returned by value, so the caller's list survives the next call that refills `tempPositions`.
    return tempPositions;
}

void Platoon::SetPositions(const std::vector<engine::Vector3>& positions) {
    size_t count = std::min(units.size(), positions.size());
    for (size_t i = 0; i < count; ++i) units[i]->transform().SetPosition(positions[i]);
}

// An empty platoon counts as all dead, which is the usual end because dying members leave the
// list.
bool Platoon::CheckIfAllDead() {
    for (const engine::Ref<Unit>& unit : units)
        if (unit && unit->state != Unit::UnitState::Dead) return false;
    return true;
}

void Platoon::UnitDeadHandler(Unit* whoDied) {
    RemoveUnit(whoDied);
}

}  // namespace game
