/*
 * Keeps a list of callbacks by event kind and runs the matching ones in the order they were added.
 */
#include "engine/ui/EventTrigger.h"

#include <algorithm>

namespace rb {

uint64_t EventTrigger::AddEntry(PointerEventKind kind, Callback callback) {
    // Ids count up from 1 and are not reused after a removal or Clear.
    entries.push_back({++nextId, kind, std::move(callback)});
    return nextId;
}

void EventTrigger::RemoveEntry(uint64_t id) {
    std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
}

bool EventTrigger::HandlesPointerEvent(PointerEventKind kind) const {
    return std::any_of(entries.begin(), entries.end(), [kind](const Entry& e) { return e.kind == kind; });
}

void EventTrigger::OnPointerEvent(PointerEventKind kind, const PointerEventData& data) {
    // A callback may add or remove entries.
    std::vector<Entry> snapshot = entries;
    // Walking the copy means an entry removed by an earlier callback still runs for this event,
    // and an added one waits for the next.
    for (const Entry& e : snapshot)
        if (e.kind == kind && e.callback) e.callback(data);
}

} // namespace rb
