#pragma once

#include "engine/math/Vector.h"
#include "engine/timeline/Playable.h"
#include "engine/timeline/TimelineAsset.h"
#include "game/squad/AICommand.h"
#include "game/squad/AICommandBehaviour.h"

namespace game {

class Unit;

// A command clip of a timeline file: {"type": "AICommandClip", "start": s, "duration": d,
// "commandType": "AttackTarget", "targetPosition": [x, y, z], "targetUnit": "key"}; the key is
// looked up in the director's exposed references when a graph is built.
class AICommandClip : public engine::ClipAsset {
public:
    // The prototype of every instance's data ("template", hidden in the editor).
    AICommandBehaviour templateBehaviour;
    AICommand::CommandType commandType = AICommand::CommandType::GoToAndIdle;
    engine::Vector3 targetPosition{0, 0, 0};
    engine::ExposedReference<Unit> targetUnit;

    void Read(const nlohmann::json& fields, engine::LoadContext& context) override;
    std::unique_ptr<engine::PlayableBehaviour> CreatePlayable(engine::PlayableGraph& graph,
                                                              engine::SceneObject& owner) override;
};

}  // namespace game
