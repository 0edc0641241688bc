#pragma once

namespace engine {

class Registry;

// Registers every component type the engine provides.
void RegisterEngineTypes(Registry& registry);

}  // namespace engine
