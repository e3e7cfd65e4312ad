#pragma once

#include "engine/events/Event.h"
#include "engine/scene/ComponentRegistry.h"

#include <string>
#include <vector>

namespace rb {

// A scene-bound list of calls: "call method M of component C on object O (with an argument)".
// In a file: [{"target": "Door", "component": "Animator", "method": "Play", "argument": "Open"}];
// without "component", the method "SetActive" (bool) of the object itself. A call naming a kind
// reaches the first component of that kind or of a kind registered as derived from it. An object
// argument is a path; for a method taking a component, the object must carry one. Listeners added
// at run time run after the bound calls.
class EventList {
public:
    struct Call {
        Handle<Object> target;
        std::string componentType; // empty: the object itself
        std::string method;
        EventArgument argument;
    };

    EventList() = default;
    // A copy has the same bound calls and no run-time listeners of its own yet.
    EventList(const EventList& other) : calls(other.calls) {}
    EventList& operator=(const EventList& other) {
        calls = other.calls;
        return *this;
    }
    EventList(EventList&&) noexcept = default;
    EventList& operator=(EventList&&) noexcept = default;

    void Invoke() const;
    // Bound calls or run-time listeners: raising would reach someone.
    bool HasListeners() const { return !calls.empty() || runtime->HasListeners(); }
    uint64_t AddListener(std::function<void()> listener) { return runtime->AddListener(std::move(listener)); }
    void RemoveListener(uint64_t id) { runtime->RemoveListener(id); }
    void RemoveAllListeners() { runtime->RemoveAllListeners(); }
    const std::vector<Call>& Calls() const { return calls; }
    std::vector<Call>& Calls() { return calls; }

private:
    std::vector<Call> calls;
    // Behind a pointer so Invoke can stay const while listeners change.
    std::shared_ptr<Event<>> runtime = std::make_shared<Event<>>();
};

template <> struct FieldCodec<EventList> {
    static bool Read(const DataNode& n, EventList& out, LoadContext& ctx);
    static void Remap(EventList& value, const RemapTable& table);
};

} // namespace rb
