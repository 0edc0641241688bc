#pragma once

#include "engine/scene/Component.h"

namespace game {

// Keeps at most `limit` enabled copies of its template (objects of its name that carry a
// CopyLimit) in the scene: when one more starts, the oldest leave. A toy that spawns a copy on
// every touch so holds a pile of the latest, not one that grows as long as the game is played.
class CopyLimit : public engine::Component {
public:
    static void Register(engine::Registry& registry);

    int limit = 10;

    void Start() override;
};

}  // namespace game
