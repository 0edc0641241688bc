/*
 * Turns the weights of a track's clips into orders or a preview. ProcessFrame looks up the platoon
 * each frame, records where its members stand the first time it finds one, then either issues
 * commands or moves transforms, depending on whether the graph is playing. The recorded positions
 * serve as the start of the first slide and as the place to return to.
 */
#include "game/squad/AICommandMixerBehaviour.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "game/squad/AICommandBehaviour.h"
#include "game/squad/Platoon.h"
#include "game/squad/Unit.h"

namespace game {

void AICommandMixerBehaviour::ProcessFrame(engine::Playable& playable,
                                           engine::SceneObject* playerData) {
    trackBinding = playerData ? playerData->GetComponent<Platoon>() : nullptr;
    // Without a platoon the frame is skipped, and recording the start positions waits until there
    // is one.
    if (!trackBinding) return;
    if (!firstFrameHappened) {
        defaultPositions = trackBinding->GetCurrentPositions();
        firstFrameHappened = true;
    }
    if (playable.GetGraph().IsPlaying())
        IssueCommands(playable);
    else
        PreviewFormations(playable);
}

void AICommandMixerBehaviour::IssueCommands(engine::Playable& playable) {
    for (int i = 0; i < playable.GetInputCount(); ++i) {
        auto* clip = playable.GetInput(i).GetBehaviour<AICommandBehaviour>();
        // The flag belongs to the graph's instance of the clip, so going back over a clip in the
        // same graph does not repeat its order.
        if (playable.GetInputWeight(i) <= 0 || clip->commandExecuted) continue;
        // A new command for each clip, because the platoon overwrites the destination while
        // handing it out.
        AICommand command(clip->commandType, clip->targetPosition, clip->targetUnit);
        trackBinding->ExecuteCommand(command);
        clip->commandExecuted = true;
    }
}

void AICommandMixerBehaviour::PreviewFormations(engine::Playable& playable) {
    previousInputFinalPositions = defaultPositions;
    if (playable.GetInputCount() == 0) return;
    size_t members = trackBinding->units.size();
    for (int i = 0; i < playable.GetInputCount(); ++i) {
        float weight = playable.GetInputWeight(i);
        engine::Playable& input = playable.GetInput(i);
        auto* clip = input.GetBehaviour<AICommandBehaviour>();
        // An attack forms up around where its target stands now. Stop and Die have no formation,
        // so they are passed over and the next clip slides from the formation before them.
        if (clip->commandType == AICommand::CommandType::AttackTarget && clip->targetUnit)
            clip->targetPosition = clip->targetUnit->transform().position();
        else if (clip->commandType == AICommand::CommandType::Stop ||
                 clip->commandType == AICommand::CommandType::Die)
            continue;
        finalPositions = trackBinding->GetFormationPositions(clip->targetPosition);
        // A clip without weight moves nobody but becomes the start for the next one. With weights
        // 0 and 1, the members slide from clip 0's formation to clip 1's.
        if (weight <= 0) {
            previousInputFinalPositions = finalPositions;
            continue;
        }
        // One second into a four-second clip gives 0.25, a quarter of the way.
        auto t = static_cast<float>(input.GetTime() / input.GetDuration());
        t = std::clamp(t, 0.0f, 1.0f);
        // Members that joined since the first preview frame have no start to slide from.
        size_t count =
            std::min({members, previousInputFinalPositions.size(), finalPositions.size()});
        newPositions.assign(count, engine::Vector3(0));
        for (size_t j = 0; j < count; ++j)
            newPositions[j] = previousInputFinalPositions[j] +
                              (finalPositions[j] - previousInputFinalPositions[j]) * t;
        trackBinding->SetPositions(newPositions);
    }
}

void AICommandMixerBehaviour::OnPlayableDestroy(engine::Playable& playable) {
    // After real orders the members keep the places they reached; only a preview is undone.
    if (playable.GetGraph().IsPlaying()) return;
    firstFrameHappened = false;
    if (trackBinding) trackBinding->SetPositions(defaultPositions);
}

}  // namespace game
