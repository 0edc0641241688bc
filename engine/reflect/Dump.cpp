/*
 * Builds a JSON snapshot of one object from its transform and its components, using the field
 * codecs for both. Children appear only as a count.
 */
#include "engine/reflect/Dump.h"

#include "engine/reflect/Registry.h"
#include "engine/scene/SceneObject.h"

namespace engine {

nlohmann::json DumpObject(const SceneObject& object) {
    const Transform& t = object.transform();
    nlohmann::json out = {
        {"name", object.name},
        {"tag", object.tag},
        {"active", object.activeSelf()},
        {"activeInHierarchy", object.activeInHierarchy()},
        {"position", FieldCodec<Vector3>::Write(t.position())},
        {"rotation", FieldCodec<Quaternion>::Write(t.rotation())},
        {"scale", FieldCodec<Vector3>::Write(t.localScale())},
        {"children", t.childCount()},
    };
    nlohmann::json components = nlohmann::json::array();
    for (const auto& component : object.components()) {
        nlohmann::json entry = nlohmann::json::object();
        const TypeInfo* type = component->typeInfo();
        entry["type"] = type ? type->name : "unregistered";
        entry["enabled"] = component->enabled();
        // An unregistered component is still listed with its enabled state, but has no field list
        // to write. Fields are assigned after "type" and "enabled", so a field registered under
        // either name would replace that entry.
        if (type)
            for (const FieldInfo* field : type->AllFields())
                entry[field->name] = field->write(*component);
        components.push_back(entry);
    }
    out["components"] = components;
    return out;
}

}  // namespace engine
