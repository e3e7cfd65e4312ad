#include "engine/scene/ComponentTypes.h"

#include <typeindex>
#include <unordered_map>

namespace rb {

uint32_t ComponentTypes::IdOf(const std::type_info& type) {
    static std::unordered_map<std::type_index, uint32_t> ids;
    auto [it, isNew] = ids.try_emplace(type, static_cast<uint32_t>(ids.size() + 1));
    return it->second;
}

int32_t ComponentTypes::Learn(Component& component, uint32_t query, void* (*cast)(Component&)) {
    void* found = cast(component);
    int32_t offset =
        found ? static_cast<int32_t>(static_cast<char*>(found) - reinterpret_cast<char*>(&component))
              : kUnrelated;
    // A component attached nowhere has no type id yet; answer without remembering.
    if (component.typeId == 0) return offset;
    if (offsets.size() <= component.typeId) offsets.resize(component.typeId + 1);
    std::vector<int32_t>& row = offsets[component.typeId];
    if (row.size() <= query) row.resize(query + 1, kUnknown);
    row[query] = offset;
    return offset;
}

} // namespace rb
