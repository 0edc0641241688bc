#include "game/flow/CurrentCheckPoint.h"

#include "engine/reflect/Registry.h"

namespace game {

// Added and numbered by CheckPoints, so it has no scene fields.
void CurrentCheckPoint::Register(engine::Registry& registry) {
    registry.Register<CurrentCheckPoint>("CurrentCheckPoint")
        .State("currenctCheckNumber", &CurrentCheckPoint::currenctCheckNumber);
}

std::string CheckPointName(int number) {
    return "CheckPoint" + std::to_string(number);
}

}  // namespace game
