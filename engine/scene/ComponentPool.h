#pragma once

#include <cstddef>

namespace engine {

// Memory for components. Components of one size come from slabs of their own, side by side in
// the order they were made, so the hook loops that visit them every frame read memory in
// order rather than scattered among the objects, strings and lists around them.
void* AllocateComponent(std::size_t size);
void FreeComponent(void* block, std::size_t size);

}  // namespace engine
