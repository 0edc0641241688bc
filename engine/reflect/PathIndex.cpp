/*
 * Follows a path one name at a time from the roots down, asking ChildrenOf for each parent's name
 * map, which is filled on first use.
 */
#include "engine/reflect/PathIndex.h"

#include "engine/scene/Scene.h"

namespace engine {

SceneObject* PathIndex::Find(std::string_view path) {
    if (path.size() < 2 || path[0] != '/') return nullptr;
    // Must come before any lookup: the maps hold views of names and raw pointers that a hierarchy
    // change may leave dangling.
    if (scene_.hierarchyVersion() != hierarchyVersion_) {
        byParent_.clear();
        hierarchyVersion_ = scene_.hierarchyVersion();
    }
    const Transform* current = nullptr;
    size_t start = 1;
    while (true) {
        size_t slash = path.find('/', start);
        // In "/Root/Child" the first part runs from 1 to the slash at 5; the second starts at 6
        // and ends the path.
        std::string_view part = path.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        const Children& children = ChildrenOf(current);
        auto found = children.find(part);
        if (found == children.end()) return nullptr;
        current = found->second;
        if (slash == std::string_view::npos) return &current->gameObject();
        start = slash + 1;
    }
}

const PathIndex::Children& PathIndex::ChildrenOf(const Transform* parent) {
    auto [entry, added] = byParent_.try_emplace(parent);
    // A parent without children keeps its empty map, so it isn't listed again.
    if (added) {
        const std::vector<Transform*>& list = parent ? parent->children() : scene_.roots();
        // The first of each name, as a search in order finds it.
        for (Transform* child : list) entry->second.try_emplace(child->gameObject().name, child);
    }
    return entry->second;
}

}  // namespace engine
