/*
 * Gives each supported field type a Read that checks and converts JSON, a Write for dumps and a
 * TypeName for the reference of types. The TypeBuilder in Registry.h picks the codec from the
 * member's C++ type; scene fields use all three functions, state only the last two. Codecs of
 * compound types call those of their parts, so lists of references or of lists need no code of
 * their own. A Read that can't accept its value throws through the LoadContext instead of
 * returning.
 */
#pragma once

#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/LoadContext.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/TypeId.h"

namespace engine {

using json = nlohmann::json;

// Declared only, because Registry.h includes this header.
class Registry;

// How a field type is read from a data file, written to a dump and named in the reference of
// types. Unsupported types fail to compile at registration.
template <class T, class = void>
struct FieldCodec;

// Words the "found ..." half of the messages about a wrong type.
std::string JsonTypeName(const json& value);
// The registered name of a component type, for the reference of types.
std::string RegisteredTypeName(const Registry& registry, TypeId type);

// A number that does not fit the field fails the load: converted, it would wrap round or
// become infinite.
int ReadInt(const json& v, LoadContext& c);
float ReadFloat(const json& v, LoadContext& c);

// A number written as 2.0 is refused here, since JSON parsing makes it a floating-point value.
template <>
struct FieldCodec<int> {
    static void Read(const json& v, int& out, LoadContext& c) { out = ReadInt(v, c); }
    static json Write(int v) { return v; }
    static std::string TypeName(const Registry&) { return "int"; }
};

// Integers are accepted as well, so 2 reads as 2.0f.
template <>
struct FieldCodec<float> {
    static void Read(const json& v, float& out, LoadContext& c) { out = ReadFloat(v, c); }
    // JSON numbers are kept as double, so 0.1f shows up in a dump as 0.10000000149011612.
    static json Write(float v) { return v; }
    static std::string TypeName(const Registry&) { return "float"; }
};

template <>
struct FieldCodec<bool> {
    static void Read(const json& v, bool& out, LoadContext& c) {
        // 0 and 1 don't stand in for false and true.
        if (!v.is_boolean()) c.Fail("expected true or false, found " + JsonTypeName(v));
        out = v.get<bool>();
    }
    static json Write(bool v) { return v; }
    static std::string TypeName(const Registry&) { return "bool"; }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const json& v, std::string& out, LoadContext& c) {
        if (!v.is_string()) c.Fail("expected a string, found " + JsonTypeName(v));
        out = v.get<std::string>();
    }
    static json Write(const std::string& v) { return v; }
    static std::string TypeName(const Registry&) { return "text"; }
};

// An enumeration with names is written by name and read by name or, as older files have it,
// by number; one without names is stored as its number.
int ReadEnumValue(const json& v, std::span<const char* const> names, LoadContext& c);
std::string EnumTypeName(std::span<const char* const> names);

// Chosen for every enumeration through the template's second parameter. Whether EnumNames is
// specialised decides between names and plain numbers, so that specialisation must be visible
// wherever the codec is instantiated.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const json& v, E& out, LoadContext& c) {
        if constexpr (NamedEnumeration<E>) {
            out = static_cast<E>(ReadEnumValue(v, EnumNames<E>::names, c));
        } else {
            int number = 0;
            FieldCodec<int>::Read(v, number, c);
            out = static_cast<E>(number);
        }
    }
    static json Write(E v) {
        if constexpr (NamedEnumeration<E>) {
            // A negative value turns into a huge index and fails the bound, so -1 is written as
            // the number -1, as is a value past the last name.
            auto index = static_cast<size_t>(v);
            if (index < EnumNames<E>::names.size()) return EnumNames<E>::names[index];
        }
        return static_cast<int>(v);
    }
    static std::string TypeName(const Registry&) {
        if constexpr (NamedEnumeration<E>)
            return EnumTypeName(EnumNames<E>::names);
        else
            return "int (enumeration)";
    }
};

void ReadFloats(const json& v, float* out, size_t count, LoadContext& c);

template <>
struct FieldCodec<Vector2> {
    // ReadFloats fills the vector through a pointer to x, so x and y must stay adjacent floats in
    // this order. Vector3 relies on the same layout.
    static void Read(const json& v, Vector2& out, LoadContext& c) { ReadFloats(v, &out.x, 2, c); }
    static json Write(const Vector2& v) { return json::array({v.x, v.y}); }
    static std::string TypeName(const Registry&) { return "vector2"; }
};

template <>
struct FieldCodec<Vector3> {
    static void Read(const json& v, Vector3& out, LoadContext& c) { ReadFloats(v, &out.x, 3, c); }
    static json Write(const Vector3& v) { return json::array({v.x, v.y, v.z}); }
    static std::string TypeName(const Registry&) { return "vector3"; }
};

// Rotations are written as Euler degrees.
template <>
struct FieldCodec<Quaternion> {
    // The angles are read in full before the conversion, so a bad element leaves `out` as it was.
    static void Read(const json& v, Quaternion& out, LoadContext& c) {
        Vector3 euler;
        ReadFloats(v, &euler.x, 3, c);
        out = QuaternionFromEuler(euler);
    }
    // A quaternion holds an orientation, not the angles it was made from, so a dump may show other
    // angles than the data file for the same rotation.
    static json Write(const Quaternion& v) {
        return FieldCodec<Vector3>::Write(EulerFromQuaternion(v));
    }
    static std::string TypeName(const Registry&) { return "rotation (Euler degrees)"; }
};

// [r, g, b] or [r, g, b, a].
template <>
struct FieldCodec<Color> {
    static void Read(const json& v, Color& out, LoadContext& c);
    // Always four numbers: a colour read from [1, 0, 0] is written as [1, 0, 0, 1].
    static json Write(const Color& v) { return json::array({v.r, v.g, v.b, v.a}); }
    static std::string TypeName(const Registry&) { return "colour"; }
};

// Stored in files as a name and held as a shared pointer to a const template. Null clears the
// field.
template <>
struct FieldCodec<TemplateRef> {
    static void Read(const json& v, TemplateRef& out, LoadContext& c) {
        if (v.is_null()) {
            out = nullptr;
            return;
        }
        if (!v.is_string()) c.Fail("expected a template name, found " + JsonTypeName(v));
        // No check is needed afterwards, as ResolveTemplate throws for a missing or broken
        // template.
        out = c.ResolveTemplate(v.get<std::string>());
    }
    static json Write(const TemplateRef& v) { return v ? json(v->name) : json(nullptr); }
    static std::string TypeName(const Registry&) { return "template"; }
};

// The object a reference names, from a path or {"path": ..., "component": ...}.
SceneObject& ResolveReferencedObject(const json& v, LoadContext& c);
// Also matches the names of base types; null when no component fits.
Component* FindComponentNamed(const SceneObject& object, const std::string& typeName);
// The message for an object without a component of that type name, naming those it has.
std::string HasNo(const SceneObject& object, const std::string& typeName);

// Reads a reference to an object or to one of its components, depending on T.
// ResolveReferencedObject does the checks that don't depend on T; this codec then picks the
// component.
template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(const json& v, Ref<T>& out, LoadContext& c) {
        if (v.is_null()) {
            out = nullptr;
            return;
        }
        SceneObject& object = ResolveReferencedObject(v, c);
        if constexpr (std::is_same_v<T, SceneObject>) {
            // A "component" key must still name one the object has, but the object itself is what
            // gets stored.
            out = &object;
        } else {
            T* target = nullptr;
            // A named component picks out one among several that would suit T. Without a name,
            // GetComponent chooses.
            if (v.is_object() && v.contains("component"))
                target =
                    dynamic_cast<T*>(FindComponentNamed(object, v["component"].get<std::string>()));
            else
                target = object.GetComponent<T>();
            // A named component is known to exist by now, so null from that branch means it isn't
            // a T.
            if (!target)
                c.Fail("object " + object.Path() + " has no component of the field's type");
            out = target;
        }
    }
    // Only the object's path is written, even when the reference is to a component.
    static json Write(const Ref<T>& v) {
        if (!v) return nullptr;
        if constexpr (std::is_same_v<T, SceneObject>)
            return v->Path();
        else
            return v->gameObject().Path();
    }
    static std::string TypeName(const Registry& registry) {
        if constexpr (std::is_same_v<T, SceneObject>)
            return "object path";
        else
            return "reference to " + RegisteredTypeName(registry, TypeIdOf<T>());
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const json& v, std::vector<T>& out, LoadContext& c) {
        if (!v.is_array()) c.Fail("expected an array, found " + JsonTypeName(v));
        // Elements collect in a local list, so `out` is replaced only once all of them have been
        // read.
        std::vector<T> values(v.size());
        std::string field = c.field;
        for (size_t i = 0; i < v.size(); ++i) {
            // Puts the index into error messages, as in "waypoints[2]". Nested lists add theirs in
            // turn, giving "grid[1][0]".
            c.field = field + "[" + std::to_string(i) + "]";
            // Read into a plain element: std::vector<bool> hands out proxies, not references.
            T value{};
            FieldCodec<T>::Read(v[i], value, c);
            values[i] = std::move(value);
        }
        // Without this, later messages about the field would still name the last element.
        c.field = field;
        out = std::move(values);
    }
    static json Write(const std::vector<T>& values) {
        // Starting from an explicit array makes an empty list come out as [] and not null.
        json array = json::array();
        for (const T& value : values) array.push_back(FieldCodec<T>::Write(value));
        return array;
    }
    static std::string TypeName(const Registry& registry) {
        return "list of " + FieldCodec<T>::TypeName(registry);
    }
};

}  // namespace engine
