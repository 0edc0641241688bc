#pragma once

namespace engine {
class Registry;
}

namespace game {

// Registers every game component type, subsystem by subsystem.
void RegisterGameTypes(engine::Registry& registry);

}  // namespace game
