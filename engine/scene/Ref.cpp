#include "engine/scene/Ref.h"

#include <cstdlib>
#include <new>

namespace engine::life_detail {

namespace {

std::uint32_t* Grown(std::uint32_t* block, std::uint32_t capacity) {
    void* grown = std::realloc(block, capacity * sizeof(std::uint32_t));
    if (!grown) throw std::bad_alloc();
    return static_cast<std::uint32_t*>(grown);
}

}  // namespace

std::uint32_t AcquireSlot() {
    if (table.freeCount > 0) return table.freeSlots[--table.freeCount];
    if (table.size == table.capacity) {
        std::uint32_t capacity = table.capacity ? table.capacity * 2 : 1024;
        table.generations = Grown(table.generations, capacity);
        table.freeSlots = Grown(table.freeSlots, capacity);
        table.capacity = capacity;
        // Slot 0 is the empty token's: never held, never alive.
        if (table.size == 0) table.generations[table.size++] = 1;
    }
    std::uint32_t slot = table.size++;
    table.generations[slot] = 0;
    return slot;
}

void ReleaseSlot(std::uint32_t slot) {
    // Gone (odd), then on to the next even generation for the slot's next holder. A stale token
    // could only read alive again after 2^31 holders of one slot.
    table.generations[slot] = (table.generations[slot] | 1u) + 1u;
    table.freeSlots[table.freeCount++] = slot;
}

}  // namespace engine::life_detail
