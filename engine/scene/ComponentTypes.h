#pragma once

#include "engine/scene/Component.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace rb {

// Component lookups without dynamic_cast scans. Every C++ type asked about gets a small id, and
// every component carries the id of its own most-derived type; whether a component of dynamic type D
// is a T (and where the T sits inside it) is learnt with one dynamic_cast the first time the pair
// meets, then read from a table. Main thread only.
class ComponentTypes {
public:
    // Ids start at 1; 0 marks a component not attached yet.
    static uint32_t IdOf(const std::type_info& type);
    template <class T> static uint32_t IdOf() {
        static const uint32_t id = IdOf(typeid(T));
        return id;
    }

    // The component as a T (a base class or an interface it implements), or nullptr.
    template <class T> static T* Cast(const Component& component) {
        using Plain = std::remove_cv_t<T>;
        Component& c = const_cast<Component&>(component);
        uint32_t query = IdOf<Plain>();
        if constexpr (std::is_base_of_v<Component, Plain>)
            if (c.typeId == query) return static_cast<Plain*>(&c);
        size_t slot = size_t{c.typeId} * stride + query;
        int32_t offset = query < stride && slot < offsets.size() ? offsets[slot] : kUnknown;
        if (offset == kUnknown)
            offset = Learn(c, query, [](Component& c) -> void* { return dynamic_cast<Plain*>(&c); });
        if (offset == kUnrelated) return nullptr;
        return reinterpret_cast<Plain*>(reinterpret_cast<char*>(&c) + offset);
    }

private:
    static constexpr int32_t kUnknown = INT32_MIN;
    static constexpr int32_t kUnrelated = INT32_MIN + 1;

    static int32_t Learn(Component& component, uint32_t query, void* (*cast)(Component&));

    // One row of `stride` entries per dynamic type, one entry per asked type: the asked type's byte
    // offset inside the component. A single flat table keeps the lookup to one load.
    static inline std::vector<int32_t> offsets;
    static inline uint32_t stride = 0;
};

} // namespace rb
