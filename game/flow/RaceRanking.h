#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class InGame;

// Ranks the racers every frame, furthest first by their `counter`, into GameManager's
// `sortArray`, and names the first three places in GameManager (and on the in-race panel).
// After the updates, so every racer's progress of this frame is in.
class RaceRanking : public engine::Component {
public:
    engine::Ref<InGame> inGame;

    static void Register(engine::Registry& registry);

    void LateUpdate() override;
};

}  // namespace game
