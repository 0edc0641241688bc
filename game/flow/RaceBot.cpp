#include "game/flow/RaceBot.h"

#include "engine/reflect/Registry.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/Names.h"

namespace game {

void RaceBot::Register(engine::Registry& registry) {
    registry.Register<RaceBot>("RaceBot")
        .Field("nameIndex", &RaceBot::nameIndex)
        .Check([](const RaceBot& bot, engine::LoadContext& c) {
            if (bot.nameIndex < 0 || bot.nameIndex >= static_cast<int>(Names::BotNames.size())) {
                c.field = "nameIndex";
                c.Fail("must be from 0 to " + std::to_string(Names::BotNames.size() - 1));
            }
        });
}

void RaceBot::Awake() {
    gameObject().name = Names::BotNames[static_cast<size_t>(nameIndex)];
}

}  // namespace game
