/*
 * Holds the parts of the codecs that need no template parameter: checked reading of numbers,
 * enumerations and colours, and the resolving of references. Each reader tests the JSON's shape
 * first and reports a mismatch through LoadContext::Fail, which throws, so the lines after a check
 * can rely on it. ResolveReferencedObject uses FindComponentNamed to test a named component and
 * HasNo to word the failure.
 */
#include "engine/reflect/FieldCodec.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/reflect/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/DidYouMean.h"

namespace engine {

std::string JsonTypeName(const json& value) {
    // Integers also count as numbers, so this test must come first: 3 is "an integer", 3.0 "a
    // number".
    if (value.is_number_integer()) return "an integer";
    if (value.is_number()) return "a number";
    if (value.is_string()) return "a string";
    if (value.is_boolean()) return "a boolean";
    if (value.is_array()) return "an array";
    if (value.is_object()) return "an object";
    return "null";
}

int ReadInt(const json& v, LoadContext& c) {
    if (!v.is_number_integer()) c.Fail("expected an integer, found " + JsonTypeName(v));
    // The parser keeps non-negative integers as unsigned 64-bit values. Comparing them unsigned
    // stops one above the signed range from wrapping to a negative that seems to fit: 2147483647
    // passes, 2147483648 fails.
    bool fits =
        v.is_number_unsigned()
            ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
            : v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                  v.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) c.Fail("expected an integer that fits in 32 bits, found " + v.dump());
    return v.get<int>();
}

float ReadFloat(const json& v, LoadContext& c) {
    if (!v.is_number()) c.Fail("expected a number, found " + JsonTypeName(v));
    // The comparison is made in double, before narrowing: 1e39 is still finite here but has no
    // finite float.
    if (std::abs(v.get<double>()) > std::numeric_limits<float>::max())
        c.Fail("expected a number within the range of a float, found " + v.dump());
    return v.get<float>();
}

// The result is an index into `names`, so the names must follow enumerators numbered from zero.
// With {"fixed", "floating"}, both "floating" and 1 give 1, while 2 fails.
int ReadEnumValue(const json& v, std::span<const char* const> names, LoadContext& c) {
    if (v.is_string()) {
        for (size_t i = 0; i < names.size(); ++i)
            if (v.get<std::string>() == names[i]) return static_cast<int>(i);
    } else if (v.is_number_integer()) {
        int number = ReadInt(v, c);
        if (number >= 0 && static_cast<size_t>(number) < names.size()) return number;
    }
    // Reached only when nothing matched. Numbers and other types are shown as JSON; an unknown
    // string goes on to get a spelling suggestion.
    if (!v.is_string())
        c.Fail(fmt::format("expected one of {}, found {}", fmt::join(names, ", "), v.dump()));
    std::string name = v.get<std::string>();
    c.Fail(fmt::format("expected one of {}, found \"{}\"{}", fmt::join(names, ", "), name,
                       DidYouMean(name, std::vector<std::string>(names.begin(), names.end()))));
}

std::string EnumTypeName(std::span<const char* const> names) {
    return fmt::format("one of {}", fmt::join(names, ", "));
}

// Writes `count` floats in a row from `out`, so the caller must provide that much room. A wrong
// length fails before anything is written, a bad element only after those before it are stored.
void ReadFloats(const json& v, float* out, size_t count, LoadContext& c) {
    if (!v.is_array() || v.size() != count)
        c.Fail("expected an array of " + std::to_string(count) + " numbers, found " +
               JsonTypeName(v));
    for (size_t i = 0; i < count; ++i) {
        if (!v[i].is_number()) c.Fail("expected an array of " + std::to_string(count) + " numbers");
        out[i] = ReadFloat(v[i], c);
    }
}

void FieldCodec<Color>::Read(const json& v, Color& out, LoadContext& c) {
    if (!v.is_array() || (v.size() != 3 && v.size() != 4))
        c.Fail("expected a colour [r, g, b] or [r, g, b, a], found " + JsonTypeName(v));
    // Alpha starts at 1, so [0.2, 0.4, 0.6] becomes opaque. The local array also leaves `out`
    // untouched when a channel fails.
    float channels[4] = {1, 1, 1, 1};
    ReadFloats(v, channels, v.size(), c);
    out = {channels[0], channels[1], channels[2], channels[3]};
}

Component* FindComponentNamed(const SceneObject& object, const std::string& typeName) {
    for (const auto& component : object.components()) {
        // Walking up the bases lets a base type's name find a derived component. The first match
        // in component order wins, and a component without type information is passed over.
        for (const TypeInfo* t = component->typeInfo(); t; t = t->base)
            if (t->name == typeName) return component.get();
    }
    return nullptr;
}

std::string HasNo(const SceneObject& object, const std::string& typeName) {
    std::vector<std::string> names;
    for (const auto& component : object.components())
        for (const TypeInfo* t = component->typeInfo(); t; t = t->base) names.push_back(t->name);
    return "object " + object.Path() + " has no " + typeName + DidYouMean(typeName, names);
}

SceneObject& ResolveReferencedObject(const json& v, LoadContext& c) {
    std::string path;
    if (v.is_string()) {
        path = v.get<std::string>();
    } else if (v.is_object() && v.contains("path") && v["path"].is_string()) {
        // A misspelt "component" would otherwise be ignored and a different component silently
        // chosen.
        for (const auto& [key, value] : v.items())
            if (key != "path" && key != "component")
                c.Fail("unknown key \"" + key + "\" in a reference" +
                       DidYouMean(key, {"path", "component"}));
        if (v.contains("component") && !v["component"].is_string())
            c.Fail("the component of a reference must be a type name");
        path = v["path"].get<std::string>();
    } else {
        c.Fail("expected an object path or {\"path\", \"component\"}, found " + JsonTypeName(v));
    }
    SceneObject* object = c.ResolveObject(path);
    if (!object)
        c.Fail("reference to \"" + path + "\", which does not exist" +
               DidYouMean(path, c.ObjectPaths()));
    // Checked here so that callers can look the component up again and count on finding it.
    if (v.is_object() && v.contains("component") &&
        !FindComponentNamed(*object, v["component"].get<std::string>()))
        c.Fail(HasNo(*object, v["component"].get<std::string>()));
    return *object;
}

}  // namespace engine
