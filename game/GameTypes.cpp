/*
 * Fans one registration call out to nine subsystem functions, all given the same registry and run
 * in the order listed. They are declared here instead of through headers, so a new subsystem needs
 * both a declaration and a call; a wrong signature shows up only at link time.
 */
#include "game/GameTypes.h"

namespace game {

void RegisterFlowTypes(engine::Registry& registry);
void RegisterEconomyTypes(engine::Registry& registry);
void RegisterRunnerTypes(engine::Registry& registry);
void RegisterShooterTypes(engine::Registry& registry);
void RegisterMotionTypes(engine::Registry& registry);
void RegisterLevelTypes(engine::Registry& registry);
void RegisterBallgameTypes(engine::Registry& registry);
void RegisterSquadTypes(engine::Registry& registry);
void RegisterColorstackTypes(engine::Registry& registry);

void RegisterGameTypes(engine::Registry& registry) {
    RegisterFlowTypes(registry);
    RegisterEconomyTypes(registry);
    RegisterRunnerTypes(registry);
    RegisterShooterTypes(registry);
    RegisterMotionTypes(registry);
    RegisterLevelTypes(registry);
    RegisterBallgameTypes(registry);
    RegisterSquadTypes(registry);
    RegisterColorstackTypes(registry);
}

}  // namespace game
