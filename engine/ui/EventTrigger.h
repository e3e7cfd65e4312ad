#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace rb {

// Pointer events handed to callbacks added at run time, typically forwarding to another object's
// handlers. It takes only the kinds it has entries for, so the rest still reach the objects above.
class EventTrigger : public Component, public PointerHandler {
public:
    using Callback = std::function<void(const PointerEventData&)>;

    // Returns an id for RemoveEntry.
    uint64_t AddEntry(PointerEventKind kind, Callback callback);
    void RemoveEntry(uint64_t id);
    void Clear() { entries.clear(); }

    bool HandlesPointerEvent(PointerEventKind kind) const override;
    void OnPointerEvent(PointerEventKind kind, const PointerEventData& data) override;

private:
    struct Entry {
        uint64_t id;
        PointerEventKind kind;
        Callback callback;
    };
    std::vector<Entry> entries;
    uint64_t nextId = 0;
};

} // namespace rb
