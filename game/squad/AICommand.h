#pragma once

#include <array>

#include "engine/math/Vector.h"
#include "engine/reflect/EnumNames.h"
#include "engine/scene/Ref.h"

namespace game {

class Unit;

// One order for a unit or a platoon.
struct AICommand {
    enum class CommandType { GoToAndIdle, GoToAndGuard, AttackTarget, Stop, Die };

    AICommand(CommandType type, const engine::Vector3& destination, engine::Ref<Unit> target);
    AICommand(CommandType type, const engine::Vector3& destination);
    AICommand(CommandType type, engine::Ref<Unit> target);
    explicit AICommand(CommandType type);

    CommandType commandType;
    engine::Vector3 destination{0, 0, 0};  // for a platoon, the centre of its formation
    engine::Ref<Unit> target;
};

}  // namespace game

template <>
struct engine::EnumNames<game::AICommand::CommandType> {
    static constexpr std::array names = {"GoToAndIdle", "GoToAndGuard", "AttackTarget", "Stop",
                                         "Die"};
};
