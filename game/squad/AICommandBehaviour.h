#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/timeline/Playable.h"
#include "game/squad/AICommand.h"

namespace game {

class Unit;

// The run-time data of one command clip in a built graph.
class AICommandBehaviour : public engine::PlayableBehaviour {
public:
    AICommand::CommandType commandType = AICommand::CommandType::GoToAndIdle;
    engine::Ref<Unit> targetUnit;
    engine::Vector3 targetPosition{0, 0, 0};
    bool commandExecuted = false;  // issued already in this graph
};

}  // namespace game
