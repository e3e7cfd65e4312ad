/*
 * Stores the descriptions of component types and finds them by name or by C++ type. The types list
 * owns the descriptions, while both maps point into it, so Insert has to keep all three in step.
 * Method and ancestry queries climb from a type to its base through the registry, and end at
 * typeid(void) or at a base that is not registered.
 */
#include "engine/scene/ComponentRegistry.h"

#include "engine/log/Log.h"

namespace rb {

// Searches this type's own list and does not climb to the base as FindMethod does.
const FieldInfo* ComponentType::FindField(std::string_view fieldName) const {
    for (const FieldInfo& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const MethodInfo* ComponentType::FindMethod(std::string_view methodName) const {
    // A base chain is a handful of kinds long; the guard only stops a cycle registered by mistake.
    int depth = 0;
    // The most derived type is searched first, so its method hides a base method of the same name.
    for (const ComponentType* t = this; t && depth < 16; ++depth) {
        for (const MethodInfo& m : t->methods)
            if (m.name == methodName) return &m;
        t = t->baseType == typeid(void) ? nullptr : ComponentRegistry::Instance().FindByType(t->baseType);
    }
    // This fallback lets SetEnabled be found on every type without registration; a registered
    // method of that name wins.
    static const MethodInfo setEnabled{
        "SetEnabled",
        1,
        [](Component& c, const EventArgument& arg) { c.SetEnabled(std::get<bool>(arg)); },
        {}};
    return methodName == setEnabled.name ? &setEnabled : nullptr;
}

bool ComponentType::IsOrDerivesFrom(std::string_view typeName) const {
    int depth = 0;
    for (const ComponentType* t = this; t && depth < 16; ++depth) {
        // A type counts as deriving from itself.
        if (t->name == typeName) return true;
        t = t->baseType == typeid(void) ? nullptr : ComponentRegistry::Instance().FindByType(t->baseType);
    }
    return false;
}

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

ComponentType& ComponentRegistry::Insert(std::string name, std::type_index type,
                                         std::function<std::unique_ptr<Component>()> make) {
    // Registering again (a second test binary setup, say) starts the type afresh.
    if (auto it = byName.find(name); it != byName.end()) {
        ComponentType& existing = *it->second;
        // The old C++ type may differ from the new one, so its key is removed before the
        // description is overwritten.
        byType.erase(existing.type);
        // Assigning in place keeps pointers to the description valid, but its fields and methods
        // are emptied, so pointers to those are not.
        existing = ComponentType{existing.name, type, std::move(make), {}, {}, typeid(void)};
        byType[type] = &existing;
        return existing;
    }
    // Each description has its own allocation, so growth of the types list does not move it and
    // the map pointers stay valid.
    auto owned = std::make_unique<ComponentType>();
    owned->name = name;
    owned->type = type;
    owned->create = std::move(make);
    ComponentType* raw = owned.get();
    types.push_back(std::move(owned));
    byName[std::move(name)] = raw;
    byType[type] = raw;
    return *raw;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = byName.find(std::string(name));
    return it == byName.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::FindByType(const std::type_index& type) const {
    auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second;
}

} // namespace rb
