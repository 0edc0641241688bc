#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"

namespace game {

// How a fired ball meets a ring, beside its ColorChanger: its first solid contact is the
// strike. A hurdle (tag "red") calls HeartsFun; an unpainted segment gets painted, which takes
// the ball away; anything else takes the ball away at once. The ball stops where it struck.
class BallStrike : public engine::Component {
public:
    static void Register(engine::Registry& registry);

    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void Stop();

    bool struck_ = false;
};

}  // namespace game
