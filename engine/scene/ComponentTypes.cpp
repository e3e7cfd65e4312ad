#include "engine/scene/ComponentTypes.h"

#include <algorithm>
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
    size_t rowCount = stride ? offsets.size() / stride : 0;
    if (query >= stride) {
        // Widen every row; this happens only as new types are first asked about.
        uint32_t wider = std::max({query + 1, stride * 2, 64u});
        std::vector<int32_t> widened(rowCount * wider, kUnknown);
        for (size_t row = 0; row < rowCount; ++row)
            std::copy_n(&offsets[row * stride], stride, &widened[row * wider]);
        offsets.swap(widened);
        stride = wider;
    }
    if (rowCount <= component.typeId) offsets.resize((size_t{component.typeId} + 1) * stride, kUnknown);
    offsets[size_t{component.typeId} * stride + query] = offset;
    return offset;
}

} // namespace rb
