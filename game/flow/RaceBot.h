#pragma once

#include "engine/scene/Component.h"

namespace game {

// A bot racer: its object takes the display name `nameIndex` of Names.BotNames when created
// (of those the player did not take).
class RaceBot : public engine::Component {
public:
    int nameIndex = 0;

    static void Register(engine::Registry& registry);

    void Awake() override;
};

}  // namespace game
