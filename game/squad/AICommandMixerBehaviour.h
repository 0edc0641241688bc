#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/timeline/Playable.h"

namespace game {

class Platoon;

// A command track's mixer. Playing, it issues each clip's command to the bound platoon once,
// on the first frame the playhead is inside the clip. Previewing, it commands nothing: it
// slides the members from the formation of the clip before the playhead to the current clip's
// formation, and puts them back where they stood when the preview ends.
class AICommandMixerBehaviour : public engine::PlayableBehaviour {
public:
    void ProcessFrame(engine::Playable& playable, engine::SceneObject* playerData) override;
    void OnPlayableDestroy(engine::Playable& playable) override;

private:
    void IssueCommands(engine::Playable& playable);
    void PreviewFormations(engine::Playable& playable);

    engine::Ref<Platoon> trackBinding;
    bool firstFrameHappened = false;
    std::vector<engine::Vector3> defaultPositions;
    std::vector<engine::Vector3> newPositions;
    std::vector<engine::Vector3> finalPositions;
    std::vector<engine::Vector3> previousInputFinalPositions;
};

}  // namespace game
