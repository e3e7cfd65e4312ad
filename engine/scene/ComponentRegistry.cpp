#include "engine/scene/ComponentRegistry.h"

#include "engine/log/Log.h"

namespace rb {

const FieldInfo* ComponentType::FindField(std::string_view fieldName) const {
    for (const FieldInfo& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const MethodInfo* ComponentType::FindMethod(std::string_view methodName) const {
    for (const MethodInfo& m : methods)
        if (m.name == methodName) return &m;
    return nullptr;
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
        byType.erase(existing.type);
        existing = ComponentType{existing.name, type, std::move(make), {}, {}};
        byType[type] = &existing;
        return existing;
    }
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
