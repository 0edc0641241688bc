/*
 * Admits only command clips to the track, then labels them and supplies the mixer that runs them.
 */
#include "game/squad/AICommandTrack.h"

#include "game/squad/AICommandClip.h"
#include "game/squad/AICommandMixerBehaviour.h"

namespace game {

bool AICommandTrack::Accepts(const engine::ClipAsset& clip) const {
    return dynamic_cast<const AICommandClip*>(&clip) != nullptr;
}

std::unique_ptr<engine::PlayableBehaviour> AICommandTrack::CreateTrackMixer(engine::PlayableGraph&,
                                                                            engine::SceneObject&,
                                                                            int) {
    // The static_cast relies on Accepts having admitted nothing but AICommandClip, so widening
    // Accepts means changing this loop too. Labels are refreshed whenever a mixer is made.
    for (engine::TimelineClip& clip : GetClips())
        clip.displayName =
            engine::EnumName(static_cast<const AICommandClip&>(*clip.asset).commandType);
    return std::make_unique<AICommandMixerBehaviour>();
}

}  // namespace game
