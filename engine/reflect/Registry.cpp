/*
 * Stores the registered component types and answers lookups on them. Registry::Add takes ownership
 * of a TypeInfo and enters it in the name and id tables; TypeInfo's own queries combine its
 * members with those of its base chain.
 */
#include "engine/reflect/Registry.h"

namespace engine {

const FieldInfo* TypeInfo::FindField(const std::string& field) const {
    for (const FieldInfo& f : fields)
        if (f.name == field) return &f;
    return base ? base->FindField(field) : nullptr;
}

// Arity is part of the match, so a method without an argument and one with it can share a name.
const MethodInfo* TypeInfo::FindMethod(const std::string& method, int arity) const {
    for (const MethodInfo& m : methods)
        if (m.name == method && m.arity == arity) return &m;
    return base ? base->FindMethod(method, arity) : nullptr;
}

// The pointers lead into the `fields` vectors, so they hold only until another field is registered
// on that type.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const FieldInfo*> all = base ? base->AllFields() : std::vector<const FieldInfo*>{};
    for (const FieldInfo& f : fields) all.push_back(&f);
    return all;
}

void CheckFieldName(const TypeInfo& type, const std::string& field) {
    if (field == "type" || field == "enabled" || field == kStateFieldsKey)
        throw std::logic_error(type.name + "." + field + ": the name is the dump's own");
    // The search includes the base, so a clash with an inherited name is seen only if Base was
    // called before the field was added.
    if (type.FindField(field))
        throw std::logic_error(type.name + "." + field + " registered twice");
}

std::string RegisteredTypeName(const Registry& registry, TypeId type) {
    const TypeInfo* info = registry.Find(type);
    return info ? info->name : "component";
}

std::vector<std::string> TypeInfo::SceneFieldNames() const {
    std::vector<std::string> names;
    for (const FieldInfo* f : AllFields())
        if (f->kind == FieldKind::Scene) names.push_back(f->name);
    return names;
}

std::vector<std::string> TypeInfo::MethodNames() const {
    std::vector<std::string> names = base ? base->MethodNames() : std::vector<std::string>{};
    for (const MethodInfo& m : methods) names.push_back(m.name);
    return names;
}

TypeInfo& Registry::Add(TypeInfo info) {
    if (byName_.contains(info.name))
        throw std::logic_error("component type " + info.name + " registered twice");
    // A deque doesn't move its elements when it grows at the end. The tables, the builders and the
    // `base` pointers all rely on these addresses.
    TypeInfo& stored = types_.emplace_back(std::move(info));
    byName_[stored.name] = &stored;
    // With three slots, id 5 grows the table to six; ids skipped on the way stay null, which Find
    // returns as not registered.
    if (byType_.size() <= stored.type) byType_.resize(stored.type + 1, nullptr);
    byType_[stored.type] = &stored;
    return stored;
}

const TypeInfo* Registry::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::Find(TypeId type) const {
    return type < byType_.size() ? byType_[type] : nullptr;
}

std::vector<std::string> Registry::TypeNames() const {
    std::vector<std::string> names;
    // The map is ordered, so the names come out sorted.
    for (const auto& [name, info] : byName_) names.push_back(name);
    return names;
}

}  // namespace engine
