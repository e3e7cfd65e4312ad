#pragma once

#include "engine/events/Subscription.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace rb {

// A multicast event. Handlers run in subscription order. A raise works on a snapshot of the
// handler list: handlers added or removed while it runs take effect from the next raise.
template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // The returned subscription removes the handler when it goes away.
    [[nodiscard]] Subscription Subscribe(Handler handler) {
        uint64_t id = AddListener(std::move(handler));
        std::weak_ptr<State> weak = state;
        return Subscription([weak, id] {
            if (auto s = weak.lock()) s->Remove(id);
        });
    }

    // A listener that lives as long as the event, or until RemoveListener(id).
    uint64_t AddListener(Handler handler) {
        uint64_t id = ++state->nextId;
        auto copy = std::make_shared<List>(*state->handlers);
        copy->push_back({id, std::make_shared<Handler>(std::move(handler))});
        state->handlers = std::move(copy);
        return id;
    }
    void RemoveListener(uint64_t id) { state->Remove(id); }
    void RemoveAllListeners() { state->handlers = std::make_shared<List>(); }

    void Raise(Args... args) const {
        std::shared_ptr<const List> snapshot = state->handlers;
        for (const Entry& entry : *snapshot)
            (*entry.handler)(args...);
    }

    bool HasListeners() const { return !state->handlers->empty(); }
    size_t ListenerCount() const { return state->handlers->size(); }

private:
    struct Entry {
        uint64_t id;
        std::shared_ptr<Handler> handler;
    };
    using List = std::vector<Entry>;
    struct State {
        std::shared_ptr<const List> handlers = std::make_shared<List>();
        uint64_t nextId = 0;
        void Remove(uint64_t id) {
            auto copy = std::make_shared<List>();
            copy->reserve(handlers->size());
            for (const Entry& e : *handlers)
                if (e.id != id) copy->push_back(e);
            handlers = std::move(copy);
        }
    };
    std::shared_ptr<State> state = std::make_shared<State>();
};

} // namespace rb
