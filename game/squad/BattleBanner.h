#pragma once

#include "engine/scene/Component.h"

namespace engine {
class TimedSequence;
}

namespace game {

// A banner that says how a battle went: shown, it puts itself away `seconds` later.
class BattleBanner : public engine::Component {
public:
    static void Register(engine::Registry& registry);

    float seconds = 2;

    void OnEnable() override;

private:
    engine::TimedSequence HideLater();
};

}  // namespace game
