/*
 * Reads a command clip's settings from JSON and copies them into a behaviour for each graph built.
 * The target unit stays a name until then, because the graph supplies the resolver that finds it.
 */
#include "game/squad/AICommandClip.h"

#include "engine/reflect/FieldCodec.h"
#include "engine/text/DidYouMean.h"
#include "game/squad/Unit.h"

namespace game {

void AICommandClip::Read(const nlohmann::json& fields, engine::LoadContext& context) {
    for (const auto& [key, value] : fields.items()) {
        // Set before the value is decoded, so that a failure can be tied to its key.
        context.field = key;
        if (key == "commandType")
            engine::FieldCodec<AICommand::CommandType>::Read(value, commandType, context);
        else if (key == "targetPosition")
            engine::FieldCodec<engine::Vector3>::Read(value, targetPosition, context);
        else if (key == "targetUnit")
            engine::FieldCodec<std::string>::Read(value, targetUnit.exposedName, context);
        else
            context.Fail("unknown field" +
                         engine::DidYouMean(key, {"commandType", "targetPosition", "targetUnit"}));
    }
    context.field.clear();
}

std::unique_ptr<engine::PlayableBehaviour> AICommandClip::CreatePlayable(
    engine::PlayableGraph& graph, engine::SceneObject&) {
    // A fresh copy for each graph, so commandExecuted is tracked per graph and not shared through
    // the clip.
    auto behaviour = std::make_unique<AICommandBehaviour>(templateBehaviour);
    behaviour->commandType = commandType;
    behaviour->targetPosition = targetPosition;
    behaviour->targetUnit = targetUnit.Resolve(graph.GetResolver());
    return behaviour;
}

}  // namespace game
