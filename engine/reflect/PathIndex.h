#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class Scene;
class SceneObject;
class Transform;

// Finds objects by path ("/Root/Child") as Scene::FindPath does, taking at each step the first
// root or child of that name, through an index of each parent's children by name made the first
// time that parent is searched. A scene whose references name thousands of its objects would
// otherwise search its roots once for each. The index is made again after the hierarchy changes.
class PathIndex {
public:
    explicit PathIndex(const Scene& scene) : scene_(scene) {}

    SceneObject* Find(std::string_view path);

private:
    using Children = std::unordered_map<std::string_view, Transform*>;
    // Keyed by the objects' own names, which stay put while the hierarchy does.
    const Children& ChildrenOf(const Transform* parent);

    const Scene& scene_;
    unsigned long long hierarchyVersion_ = 0;
    std::unordered_map<const Transform*, Children> byParent_;  // null: the roots
};

}  // namespace engine
