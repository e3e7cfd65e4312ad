#pragma once

#include "engine/core/SlotTable.h"

#include <cstdint>
#include <type_traits>

namespace rb {

class Object;
class Component;

// A reference to an object or component that reads as none once its target is destroyed:
// the slot's generation changes on every free, so a stale handle never finds a recycled slot.
template <class T> class Handle {
public:
    Handle() = default;
    Handle(T* target) { // NOLINT: implicit from a pointer keeps call sites plain
        if (target) {
            SlotId id = target->GetSlotId();
            index = id.index;
            generation = id.generation;
        }
    }

    T* Get() const {
        if (index == 0) return nullptr;
        if constexpr (std::is_same_v<T, Object>) {
            return ObjectSlots().Get({index, generation});
        } else {
            return static_cast<T*>(ComponentSlots().Get({index, generation}));
        }
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNull() const { return index == 0; }
    void Reset() { index = generation = 0; }
    bool operator==(const Handle& o) const { return index == o.index && generation == o.generation; }

private:
    uint32_t index = 0;
    uint32_t generation = 0;
};

} // namespace rb
