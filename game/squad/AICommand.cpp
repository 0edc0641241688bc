/*
 * Builds orders from the parts their kind needs; a constructor that takes no destination or no
 * target leaves that member at its default, a zero vector or a default reference.
 */
#include "game/squad/AICommand.h"

#include "game/squad/Unit.h"

namespace game {

AICommand::AICommand(CommandType type, const engine::Vector3& destination_,
                     engine::Ref<Unit> target_)
    : commandType(type), destination(destination_), target(target_) {}

AICommand::AICommand(CommandType type, const engine::Vector3& destination_)
    : commandType(type), destination(destination_) {}

AICommand::AICommand(CommandType type, engine::Ref<Unit> target_)
    : commandType(type), target(target_) {}

AICommand::AICommand(CommandType type) : commandType(type) {}

}  // namespace game
