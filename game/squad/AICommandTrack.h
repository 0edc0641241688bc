#pragma once

#include "engine/timeline/TimelineAsset.h"

namespace game {

// A timeline track of command clips, bound to a Platoon.
class AICommandTrack : public engine::TrackAsset {
public:
    bool Accepts(const engine::ClipAsset& clip) const override;
    // Labels every clip with its command's name, then makes the mixer.
    std::unique_ptr<engine::PlayableBehaviour> CreateTrackMixer(engine::PlayableGraph& graph,
                                                                engine::SceneObject& owner,
                                                                int inputCount) override;
};

}  // namespace game
