/*
 * Rebuilds the waypoint list from nothing at each call, walking the hierarchy with an explicit
 * stack.
 */
#include "game/motion/WayPointPath.h"

#include "engine/reflect/Registry.h"
#include "engine/scene/SceneObject.h"

namespace game {

void WayPointPath::Register(engine::Registry& registry) {
    registry.Register<WayPointPath>("WayPointPath")
        .State("Waypoints", &WayPointPath::Waypoints)
        .Method("RefreshChilden", &WayPointPath::RefreshChilden);
}

void WayPointPath::RefreshChilden() {
    Waypoints.clear();
    std::vector<const engine::Transform*> pending;
    // Pushed in reverse because the stack pops from the back: children A (with child A1) and B
    // come out as A, A1, B.
    for (auto it = transform().children().rbegin(); it != transform().children().rend(); ++it)
        pending.push_back(*it);
    while (!pending.empty()) {
        const engine::Transform* t = pending.back();
        pending.pop_back();
        // Skipped before its children are pushed, so an inactive object hides its whole branch.
        if (!t->gameObject().activeSelf()) continue;
        Waypoints.push_back(t->position());
        for (auto it = t->children().rbegin(); it != t->children().rend(); ++it)
            pending.push_back(*it);
    }
}

}  // namespace game
