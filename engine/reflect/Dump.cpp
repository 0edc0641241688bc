/*
 * Builds the JSON view of live objects from what their types registered. DumpObjects indexes the
 * roots by name, resolves each distinct path with FindPath and passes the object it finds to
 * DumpObject. That writes the header and transform itself, then has DumpComponent run every
 * registered field's write function.
 */
#include "engine/reflect/Dump.h"

#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/reflect/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

nlohmann::ordered_json DumpComponent(const Component& component) {
    nlohmann::ordered_json entry = nlohmann::ordered_json::object();
    const TypeInfo* type = component.typeInfo();
    entry["type"] = type ? type->name : "unregistered";
    entry["enabled"] = component.enabled();
    // Without type information there are no fields to walk, so the entry ends with "type" and
    // "enabled".
    if (!type) return entry;
    nlohmann::ordered_json state = nlohmann::ordered_json::array();
    for (const FieldInfo* field : type->AllFields()) {
        // CheckFieldName refuses the three keys set here and repeated names, so a field can't
        // overwrite another entry.
        entry[field->name] = field->write(component);
        if (field->kind == FieldKind::State) state.push_back(field->name);
    }
    if (!state.empty()) entry[kStateFieldsKey] = std::move(state);
    return entry;
}

// As Scene::FindPath has it: under the first root of the path's first name.
const SceneObject* FindPath(const std::unordered_map<std::string_view, const Transform*>& roots,
                            const std::string& path) {
    if (path.size() < 2 || path[0] != '/') return nullptr;
    size_t slash = path.find('/', 1);
    // For "/Track/Lamp" the slash is at 6 and the count 5, giving "Track". For "/Track" the count
    // is huge and substr stops at the end.
    auto root = roots.find(std::string_view(path).substr(1, slash - 1));
    if (root == roots.end()) return nullptr;
    if (slash == std::string::npos) return &root->second->gameObject();
    const Transform* found = root->second->Find(path.substr(slash + 1));
    return found ? &found->gameObject() : nullptr;
}

}  // namespace

nlohmann::ordered_json DumpObject(const SceneObject& object) {
    const Transform& t = object.transform();
    nlohmann::ordered_json out = {
        {"name", object.name},
        {"tag", object.tag},
        {"active", object.activeSelf()},
        {"activeInHierarchy", object.activeInHierarchy()},
        {"position", FieldCodec<Vector3>::Write(t.position())},
        {"rotation", FieldCodec<Quaternion>::Write(t.rotation())},
        {"scale", FieldCodec<Vector3>::Write(t.localScale())},
        {"children", t.childCount()},
    };
    nlohmann::ordered_json components = nlohmann::ordered_json::array();
    for (const auto& component : object.components())
        components.push_back(DumpComponent(*component));
    out["components"] = std::move(components);
    return out;
}

nlohmann::ordered_json DumpObjects(const Scene* scene, const std::vector<std::string>& paths) {
    // Thousands of paths are asked for at once (every pickup of a track, say): the roots are
    // looked up by name and the keys kept unique by a set, not by searching the lists each time.
    std::unordered_map<std::string_view, const Transform*> roots;
    // emplace keeps the first root of each name. With no scene the map stays empty and every path
    // gives null.
    if (scene)
        for (const Transform* root : scene->roots()) roots.emplace(root->gameObject().name, root);
    nlohmann::ordered_json objects = nlohmann::ordered_json::object();
    // Appending to the underlying list skips the linear key search of ordered_json's own
    // insertion, so `seen` alone keeps the keys unique.
    auto& entries = objects.get_ref<nlohmann::ordered_json::object_t&>();
    std::unordered_set<std::string_view> seen;
    for (const std::string& path : paths) {
        // The set's views point into `paths`, which outlives it. A repeated path keeps its first
        // position.
        if (!seen.insert(path).second) continue;
        const SceneObject* object = FindPath(roots, path);
        entries.emplace_back(path, object ? DumpObject(*object) : nlohmann::ordered_json(nullptr));
    }
    return objects;
}

}  // namespace engine
