/*
 * Maps index and generation pairs to live pointers, so a holder can find out whether its target
 * still exists without owning it. Add hands out an id, Remove retires it, and the index returns
 * through a free list. The table never deletes an item.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rb {

class Object;
class Component;

struct SlotId {
    uint32_t index = 0; // 0 is null
    uint32_t generation = 0;
};

// Generation-checked table of live pointers behind handles.
template <class T> class SlotTable {
public:
    SlotId Add(T* item) {
        uint32_t index;
        if (!freeList.empty()) {
            index = freeList.back();
            freeList.pop_back();
        } else {
            index = static_cast<uint32_t>(slots.size());
            slots.push_back({});
        }
        slots[index].item = item;
        return {index, slots[index].generation};
    }
    void Remove(SlotId id) {
        // Ignoring stale ids keeps a second Remove from listing the same index as free twice.
        if (id.index == 0 || id.index >= slots.size() || slots[id.index].generation != id.generation) return;
        slots[id.index].item = nullptr;
        // After slot 3 is freed at generation 1, the next user gets {3, 2}, and {3, 1} finds null.
        ++slots[id.index].generation;
        freeList.push_back(id.index);
    }
    T* Get(SlotId id) const {
        if (id.index >= slots.size()) return nullptr;
        const Slot& s = slots[id.index];
        return s.generation == id.generation ? s.item : nullptr;
    }
    size_t LiveCount() const { return slots.size() - 1 - freeList.size(); }

private:
    struct Slot {
        T* item = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots = std::vector<Slot>(1); // slot 0 stays null
    std::vector<uint32_t> freeList;
};

SlotTable<Object>& ObjectSlots();
SlotTable<Component>& ComponentSlots();

} // namespace rb
