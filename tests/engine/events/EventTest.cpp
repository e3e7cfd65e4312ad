/*
 * Checks the order in which an Event calls its handlers and what happens when subscriptions change
 * during a raise. Subscribe returns a Subscription that keeps the handler in place: resetting or
 * destroying it removes the handler, so the tests hold each one in a variable.
 */
#include "engine/events/Event.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using namespace rb;

TEST(Event, HandlersRunInSubscriptionOrderAndRaiseWithNoneDoesNothing) {
    Event<int> event;
    event.Raise(1);
    std::vector<std::string> order;
    Subscription a = event.Subscribe([&](int v) { order.push_back("a" + std::to_string(v)); });
    Subscription b = event.Subscribe([&](int v) { order.push_back("b" + std::to_string(v)); });
    event.Raise(7);
    EXPECT_EQ(order, (std::vector<std::string>{"a7", "b7"}));
}

TEST(Event, ChangesDuringARaiseApplyFromTheNextRaise) {
    Event<> event;
    std::vector<std::string> order;
    // Optionals let the first handler end one subscription and create another in the middle of a
    // raise.
    std::optional<Subscription> second, added;
    Subscription first = event.Subscribe([&] {
        order.push_back("first");
        second.reset(); // removes a later handler
        if (!added) added.emplace(event.Subscribe([&] { order.push_back("added"); }));
    });
    second.emplace(event.Subscribe([&] { order.push_back("second"); }));
    event.Raise();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"})) << "the snapshot still holds second";
    order.clear();
    // By now second has been removed and added has joined, so both changes made during the first
    // raise show.
    event.Raise();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "added"}));
}

TEST(Event, HandlerMayUnsubscribeItselfAndSubscriptionMayOutliveTheEvent) {
    Subscription survivor;
    int calls = 0;
    {
        Event<> event;
        Subscription self;
        // Assigned after its declaration, so that the handler can capture self and reset it. The
        // first raise counts 1 and removes the handler; the second finds it gone.
        self = event.Subscribe([&] {
            ++calls;
            self.Reset();
        });
        survivor = event.Subscribe([] {});
        event.Raise();
        event.Raise();
        EXPECT_EQ(calls, 1);
    }
    survivor.Reset(); // the event is gone: nothing to do, nothing to crash
    EXPECT_FALSE(survivor.IsActive());
}
