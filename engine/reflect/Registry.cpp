#include "engine/reflect/Registry.h"

namespace engine {

const FieldInfo* TypeInfo::FindField(const std::string& field) const {
    for (const FieldInfo& f : fields)
        if (f.name == field) return &f;
    return base ? base->FindField(field) : nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& method, int arity) const {
    for (const MethodInfo& m : methods)
        if (m.name == method && m.arity == arity) return &m;
    return base ? base->FindMethod(method, arity) : nullptr;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const FieldInfo*> all = base ? base->AllFields() : std::vector<const FieldInfo*>{};
    for (const FieldInfo& f : fields) all.push_back(&f);
    return all;
}

std::vector<std::string> TypeInfo::FieldNames() const {
    std::vector<std::string> names;
    for (const FieldInfo* f : AllFields()) names.push_back(f->name);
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
    TypeInfo& stored = types_.emplace_back(std::move(info));
    byName_[stored.name] = &stored;
    byType_[stored.type] = &stored;
    return stored;
}

const TypeInfo* Registry::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::Find(TypeId type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> Registry::TypeNames() const {
    std::vector<std::string> names;
    for (const auto& [name, info] : byName_) names.push_back(name);
    return names;
}

}  // namespace engine
