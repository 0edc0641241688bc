/*
 * Writes Markdown about component types from the registry's own records. DescribeType starts a
 * section with the heading and base, then lets SceneFields, StateFields and Methods append to the
 * same string. Each of these gathers its rows first and adds nothing when there are none, so no
 * empty table appears. DescribeTypes joins the sections in the order the registry lists its names.
 */
#include "engine/reflect/TypeReference.h"

#include <fmt/format.h>

#include "engine/reflect/Registry.h"

namespace engine {

namespace {

// A table cell: Markdown would read a bar as the next column.
std::string Cell(const std::string& text) {
    // "a|b" becomes "a\|b", which a table shows as a plain bar.
    std::string out;
    for (char c : text) {
        if (c == '|') out += '\\';
        out += c;
    }
    return out;
}

void SceneFields(const Registry& registry, const TypeInfo& type, std::string& out) {
    // Defaults are what a new component holds; an abstract type has no component of its own.
    std::unique_ptr<Component> fresh = type.create ? type.create() : nullptr;
    std::string rows;
    for (const FieldInfo* field : type.AllFields()) {
        if (field->kind != FieldKind::Scene) continue;
        // An empty string here means there was no component to ask: dumped JSON has at least one
        // character, and even an empty text dumps as two quotes.
        std::string value = fresh ? field->write(*fresh).dump() : "";
        rows += fmt::format("| `{}` | {} | {} |\n", field->name, Cell(field->typeName(registry)),
                            value.empty() ? "" : "`" + Cell(value) + "`");
    }
    if (rows.empty()) return;
    out += "\nScene fields:\n\n| field | type | default |\n|---|---|---|\n" + rows;
}

void StateFields(const Registry& registry, const TypeInfo& type, std::string& out) {
    std::string rows;
    for (const FieldInfo* field : type.AllFields())
        if (field->kind == FieldKind::State)
            rows += fmt::format("| `{}` | {} |\n", field->name, Cell(field->typeName(registry)));
    if (rows.empty()) return;
    out += "\nState (dumped, never read from a scene):\n\n| field | type |\n|---|---|\n" + rows;
}

void Methods(const Registry& registry, const TypeInfo& type, std::string& out) {
    std::string rows;
    // A type's own methods come first, then those of each base in turn. Nothing merges equal
    // names, so a method registered on both is listed twice.
    for (const TypeInfo* t = &type; t; t = t->base)
        for (const MethodInfo& method : t->methods)
            rows += fmt::format("- `{}({})`\n", method.name,
                                method.argumentType ? method.argumentType(registry) : "");
    if (rows.empty()) return;
    out += "\nMethods (for bindings and calls by name):\n\n" + rows;
}

}  // namespace

std::string DescribeType(const Registry& registry, const TypeInfo& type) {
    std::string out = "## " + type.name + "\n";
    if (type.base) out += "\nBuilds on `" + type.base->name + "`, whose fields it has.\n";
    if (!type.create) out += "\nA base of other types; a scene does not place it.\n";
    SceneFields(registry, type, out);
    StateFields(registry, type, out);
    Methods(registry, type, out);
    return out;
}

std::string DescribeTypes(const Registry& registry) {
    std::string out;
    // The separator goes before each section but the first, leaving a blank line between sections
    // and none at the start.
    for (const std::string& name : registry.TypeNames())
        out += (out.empty() ? "" : "\n") + DescribeType(registry, *registry.Find(name));
    return out;
}

}  // namespace engine
