#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

namespace rb {

// The argument a scene-bound call passes to a method.
using EventArgument = std::variant<std::monostate, bool, int, float, std::string, Handle<Object>>;

struct FieldInfo {
    std::string name;
    std::function<bool(Component&, const DataNode&, LoadContext&)> read;
    std::function<void(Component&, const Component&)> copy;
    std::function<void(Component&, const RemapTable&)> remap;
};

struct MethodInfo {
    std::string name;
    size_t argumentIndex = 0; // index into EventArgument: 0 none, 1 bool, 2 int, 3 float, 4 string, 5 object
    std::function<void(Component&, const EventArgument&)> call;
    // For an object argument: whether an object can be passed (it has the component the method takes).
    std::function<bool(Object*)> acceptsObject;
};

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    // The registered kind this one derives from, if any: its methods are this kind's methods too.
    std::type_index baseType = typeid(void);

    const FieldInfo* FindField(std::string_view fieldName) const;
    // Own methods, then those of the registered bases, then the ones every component has
    // ("SetEnabled" with a bool).
    const MethodInfo* FindMethod(std::string_view methodName) const;
    // This kind or one of its registered bases has the name.
    bool IsOrDerivesFrom(std::string_view typeName) const;
};

template <class T> class ComponentTypeBuilder;

// Component kinds by name, each with the fields a scene file may set and the methods a
// scene-bound event may call. One declaration serves as loader, validator and cloner.
class ComponentRegistry {
public:
    static ComponentRegistry& Instance();

    template <class T> ComponentTypeBuilder<T> Add(std::string name);
    const ComponentType* Find(std::string_view name) const;
    const ComponentType* FindByType(const std::type_index& type) const;

private:
    ComponentType& Insert(std::string name, std::type_index type,
                          std::function<std::unique_ptr<Component>()> make);

    std::vector<std::unique_ptr<ComponentType>> types;
    std::unordered_map<std::string, ComponentType*> byName;
    std::unordered_map<std::type_index, ComponentType*> byType;
};

template <class T> class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentType& type) : type(type) {}

    // A member of T (or of a base of T) read with its FieldCodec.
    template <class M, class C> ComponentTypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo info;
        info.name = std::move(name);
        info.read = [member](Component& c, const DataNode& n, LoadContext& ctx) {
            return FieldCodec<M>::Read(n, static_cast<T&>(c).*member, ctx);
        };
        info.copy = [member](Component& dst, const Component& src) {
            static_cast<T&>(dst).*member = static_cast<const T&>(src).*member;
        };
        if constexpr (requires(M & m, const RemapTable& t) { FieldCodec<M>::Remap(m, t); })
            info.remap = [member](Component& c, const RemapTable& t) {
                FieldCodec<M>::Remap(static_cast<T&>(c).*member, t);
            };
        type.fields.push_back(std::move(info));
        return *this;
    }

    // Declares T's registered base kind B: scene calls naming B reach a T, and B's methods are T's.
    template <class B> ComponentTypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>);
        type.baseType = typeid(B);
        return *this;
    }

    // A method scene-bound events may call, with no argument or one of EventArgument's kinds. An
    // object argument may be taken as Object*, Transform* or a pointer to a component kind (the
    // first such component on the object the scene names).
    template <class C> ComponentTypeBuilder& Method(std::string name, void (C::*fn)()) {
        return AddMethod(std::move(name), 0,
                         [fn](Component& c, const EventArgument&) { (static_cast<T&>(c).*fn)(); });
    }
    template <class C, class A> ComponentTypeBuilder& Method(std::string name, void (C::*fn)(A)) {
        static_assert(std::is_base_of_v<C, T>);
        using Arg = std::decay_t<A>;
        if constexpr (std::is_pointer_v<Arg>) {
            using Target = std::remove_cv_t<std::remove_pointer_t<Arg>>;
            AddMethod(std::move(name), 5, [fn](Component& c, const EventArgument& arg) {
                (static_cast<T&>(c).*fn)(ObjectArgument<Target>(std::get<Handle<Object>>(arg).Get()));
            });
            type.methods.back().acceptsObject = [](Object* o) {
                return ObjectArgument<Target>(o) != nullptr;
            };
            return *this;
        } else {
            constexpr size_t index = std::is_same_v<Arg, bool>    ? 1
                                     : std::is_same_v<Arg, int>   ? 2
                                     : std::is_same_v<Arg, float> ? 3
                                                                  : 4;
            static_assert(index < 4 || std::is_same_v<Arg, std::string>, "unsupported argument type");
            return AddMethod(std::move(name), index, [fn](Component& c, const EventArgument& arg) {
                (static_cast<T&>(c).*fn)(std::get<Arg>(arg));
            });
        }
    }

private:
    template <class Target> static Target* ObjectArgument(Object* o) {
        if (!o) return nullptr;
        if constexpr (std::is_same_v<Target, Object>)
            return o;
        else if constexpr (std::is_same_v<Target, Transform>)
            return &o->GetTransform();
        else
            return o->GetComponent<Target>();
    }
    ComponentTypeBuilder& AddMethod(std::string name, size_t index,
                                    std::function<void(Component&, const EventArgument&)> call) {
        type.methods.push_back({std::move(name), index, std::move(call), {}});
        return *this;
    }
    ComponentType& type;
};

template <class T> ComponentTypeBuilder<T> ComponentRegistry::Add(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    ComponentType& type = Insert(std::move(name), typeid(T), [] { return std::make_unique<T>(); });
    return ComponentTypeBuilder<T>(type);
}

} // namespace rb
