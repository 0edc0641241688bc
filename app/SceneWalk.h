#pragma once

#include <vector>

#include "engine/scene/Scene.h"

namespace arcade {

// Every object of the scene, active or not, parents before their children.
inline std::vector<engine::SceneObject*> AllObjects(const engine::Scene& scene) {
    std::vector<engine::SceneObject*> objects;
    std::vector<engine::Transform*> pending(scene.roots().rbegin(), scene.roots().rend());
    while (!pending.empty()) {
        engine::Transform* next = pending.back();
        pending.pop_back();
        objects.push_back(&next->gameObject());
        const auto& children = next->children();
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return objects;
}

}  // namespace arcade
