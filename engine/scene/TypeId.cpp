#include "engine/scene/TypeId.h"

namespace engine {

TypeId NewTypeId() {
    // 0 stays free: a component made without Create<T> has no type.
    static TypeId next = 1;
    return next++;
}

}  // namespace engine
