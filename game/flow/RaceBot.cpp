#include "game/flow/RaceBot.h"

#include <string>
#include <vector>

#include "engine/platform/PreferenceStore.h"
#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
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

// A player who typed a bot's name keeps it: the bots count through the other names, so the
// follow camera and the places never mistake a bot for the player.
void RaceBot::Awake() {
    const std::string playerName = engine().store.GetString("PlayerName");
    std::vector<std::string> names;
    for (const char* name : Names::BotNames)
        if (name != playerName) names.emplace_back(name);
    gameObject().name = names[static_cast<size_t>(nameIndex) % names.size()];
}

}  // namespace game
