/*
 * Keeps a counting override in an unnamed namespace, reachable only through the returned base
 * pointer.
 */
#include "HookBaseline.h"

namespace hook_baseline {

namespace {

struct PlainTick : Updatable {
    long long count = 0;
    void Update() override { ++count; }
};

}  // namespace

std::unique_ptr<Updatable> MakePlainTick() {
    return std::make_unique<PlainTick>();
}

}  // namespace hook_baseline
