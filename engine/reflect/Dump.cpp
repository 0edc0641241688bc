#include "engine/reflect/Dump.h"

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
    if (!type) return entry;
    nlohmann::ordered_json state = nlohmann::ordered_json::array();
    for (const FieldInfo* field : type->AllFields()) {
        entry[field->name] = field->write(component);
        if (field->kind == FieldKind::State) state.push_back(field->name);
    }
    if (!state.empty()) entry[kStateFieldsKey] = std::move(state);
    return entry;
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
    nlohmann::ordered_json objects = nlohmann::ordered_json::object();
    for (const std::string& path : paths) {
        SceneObject* object = scene ? scene->FindPath(path) : nullptr;
        objects[path] = object ? DumpObject(*object) : nlohmann::ordered_json(nullptr);
    }
    return objects;
}

}  // namespace engine
