// The plain virtual loop's objects, made in a file of their own: where the compiler can see the
// only override it calls it directly (or inlines it after a check of the vtable), and the loop
// would no longer be one of virtual calls.
#pragma once

#include <memory>

namespace hook_baseline {

struct Updatable {
    virtual ~Updatable() = default;
    virtual void Update() = 0;
};

std::unique_ptr<Updatable> MakePlainTick();

}  // namespace hook_baseline
