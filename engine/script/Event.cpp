/*
 * Holds the class-wide reset list, built on first use so static events can register.
 */
#include "engine/script/Event.h"

namespace engine {

std::vector<std::function<void()>*>& ClassWideEvents::Resetters() {
    static std::vector<std::function<void()>*> resetters;
    return resetters;
}

void ClassWideEvents::ResetAll() {
    for (auto* reset : Resetters()) (*reset)();
}

}  // namespace engine
