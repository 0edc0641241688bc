#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/LoadContext.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeId.h"

namespace engine {

using json = nlohmann::json;
class TimedSequence;

// A scene field is what a level sets; state is what only the game writes, shown in every view of
// an object and refused in data files.
enum class FieldKind { Scene, State };

// The key of a dumped component that lists its state fields.
inline constexpr const char* kStateFieldsKey = "stateFields";

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Scene;
    std::function<std::string(const Registry&)> typeName;
    std::function<void(Component&, const json&, LoadContext&)> read;  // empty for state
    std::function<json(const Component&)> write;
};

// A callable method. With no argument it can be called by name; with one, a scene binds
// its constant argument once at load.
struct MethodInfo {
    std::string name;
    int arity = 0;
    std::function<void(Component&)> call;
    std::function<std::function<void(Component&)>(const json&, LoadContext&)> bind;
    std::function<std::string(const Registry&)> argumentType;  // empty without an argument
};

// One component type's self-description: drives loading, bound events, calls and dumps.
struct TypeInfo {
    std::string name;
    TypeId type = 0;
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    // Run at load once every field is set, those the file leaves out too; refuses the file
    // through the context (see LoadContext::RequireAtLeast).
    std::function<void(const Component&, LoadContext&)> check;

    const FieldInfo* FindField(const std::string& field) const;
    const MethodInfo* FindMethod(const std::string& method, int arity) const;
    // Fields of the base types first, then this type's.
    std::vector<const FieldInfo*> AllFields() const;
    // For messages: the names of the scene fields (what a data file may set; state is left
    // out), and of the methods of this type and its bases.
    std::vector<std::string> SceneFieldNames() const;
    std::vector<std::string> MethodNames() const;
};

template <class T>
class TypeBuilder;

// Refuses a field name registered twice or one the dump keeps for itself.
void CheckFieldName(const TypeInfo& type, const std::string& field);

class Registry {
public:
    template <class T>
    TypeBuilder<T> Register(const std::string& name);

    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* Find(TypeId type) const;
    std::vector<std::string> TypeNames() const;

private:
    TypeInfo& Add(TypeInfo info);
    std::deque<TypeInfo> types_;
    std::map<std::string, TypeInfo*> byName_;
    std::vector<TypeInfo*> byType_;  // by type id, which are small numbers
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info, Registry& registry) : info_(info), registry_(registry) {}

    // Inherit the fields and methods of a registered base type.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        const TypeInfo* base = registry_.Find(TypeIdOf<B>());
        if (!base) throw std::logic_error(info_.name + ": base type is not registered");
        info_.base = base;
        return *this;
    }

    template <class F, class C>
    TypeBuilder& Field(const std::string& name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        return Add({name, FieldKind::Scene, &FieldCodec<F>::TypeName,
                    [member](Component& c, const json& value, LoadContext& context) {
                        FieldCodec<F>::Read(value, static_cast<T&>(c).*member, context);
                    },
                    MemberWriter(member)});
    }

    template <class F, class C>
    TypeBuilder& State(const std::string& name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        static_assert(!std::is_enum_v<F> || NamedEnumeration<F>,
                      "state enumerations are shown by name: give the enumeration EnumNames");
        return Add({name, FieldKind::State, &FieldCodec<F>::TypeName, {}, MemberWriter(member)});
    }

    // Class-wide state (a singleton's instance, say), shown on every object of the type.
    template <class F>
    TypeBuilder& StaticState(const std::string& name, const F* variable) {
        return Add({name,
                    FieldKind::State,
                    [](const Registry& registry) {
                        return FieldCodec<F>::TypeName(registry) + " (class-wide)";
                    },
                    {},
                    [variable](const Component&) { return FieldCodec<F>::Write(*variable); }});
    }

    // A code event, shown as the number of listeners it holds.
    template <class E, class C>
    TypeBuilder& Listeners(const std::string& name, E C::*event) {
        static_assert(std::is_base_of_v<C, T>);
        return Add({name,
                    FieldKind::State,
                    [](const Registry&) { return "int (listeners)"; },
                    {},
                    [event](const Component& c) {
                        return json((static_cast<const T&>(c).*event).Count());
                    }});
    }
    template <class E>
    TypeBuilder& StaticListeners(const std::string& name, const E* event) {
        return Add({name,
                    FieldKind::State,
                    [](const Registry&) { return "int (listeners, class-wide)"; },
                    {},
                    [event](const Component&) { return json(event->Count()); }});
    }

    // A field kept in some other shape than a member (read and written as a whole).
    TypeBuilder& CustomField(const std::string& name, const std::string& typeName,
                             std::function<void(T&, const json&, LoadContext&)> read,
                             std::function<json(const T&)> write) {
        return Add({name, FieldKind::Scene, [typeName](const Registry&) { return typeName; },
                    [read](Component& c, const json& value, LoadContext& context) {
                        read(static_cast<T&>(c), value, context);
                    },
                    CustomWriter(std::move(write))});
    }

    // State kept in some other shape than a member, or derived from what the type keeps.
    TypeBuilder& CustomState(const std::string& name, const std::string& typeName,
                             std::function<json(const T&)> write) {
        return Add({name,
                    FieldKind::State,
                    [typeName](const Registry&) { return typeName; },
                    {},
                    CustomWriter(std::move(write))});
    }

    // A check of the fields taken together, which no single field's reading can make (a list
    // long enough for the indices the type reads, say). A base type's check runs too.
    TypeBuilder& Check(std::function<void(const T&, LoadContext&)> check) {
        info_.check = [check](const Component& c, LoadContext& context) {
            check(static_cast<const T&>(c), context);
        };
        return *this;
    }

    template <class R, class C>
    TypeBuilder& Method(const std::string& name, R (C::*method)()) {
        static_assert(std::is_base_of_v<C, T>);
        MethodInfo info{name, 0, [method](Component& c) { Call(c, method); }, {}, {}};
        info_.methods.push_back(std::move(info));
        return *this;
    }

    template <class R, class C, class A>
    TypeBuilder& Method(const std::string& name, R (C::*method)(A)) {
        static_assert(std::is_base_of_v<C, T>);
        using Arg = std::remove_cvref_t<A>;
        MethodInfo info{name,
                        1,
                        {},
                        [method](const json& value, LoadContext& context) {
                            Arg arg{};
                            FieldCodec<Arg>::Read(value, arg, context);
                            return std::function<void(Component&)>(
                                [method, arg](Component& c) { Call(c, method, arg); });
                        },
                        &FieldCodec<Arg>::TypeName};
        info_.methods.push_back(std::move(info));
        return *this;
    }

private:
    TypeBuilder& Add(FieldInfo field) {
        CheckFieldName(info_, field.name);
        info_.fields.push_back(std::move(field));
        return *this;
    }
    template <class F, class C>
    static std::function<json(const Component&)> MemberWriter(F C::*member) {
        return [member](const Component& c) {
            return FieldCodec<F>::Write(static_cast<const T&>(c).*member);
        };
    }
    static std::function<json(const Component&)> CustomWriter(std::function<json(const T&)> write) {
        return [write](const Component& c) { return write(static_cast<const T&>(c)); };
    }

    // A method that returns a sequence is started on the component, as a bound call expects.
    template <class M, class... A>
    static void Call(Component& c, M method, const A&... args) {
        T& self = static_cast<T&>(c);
        using R = decltype((self.*method)(args...));
        if constexpr (std::is_same_v<R, TimedSequence>)
            c.StartSequence((self.*method)(args...));
        else
            (self.*method)(args...);
    }

    TypeInfo& info_;
    Registry& registry_;
};

template <class T>
TypeBuilder<T> Registry::Register(const std::string& name) {
    static_assert(std::is_base_of_v<Component, T>);
    TypeInfo info;
    info.name = name;
    info.type = TypeIdOf<T>();
    if constexpr (!std::is_abstract_v<T>) info.create = [] { return Component::Create<T>(); };
    return TypeBuilder<T>(Add(std::move(info)), *this);
}

}  // namespace engine
