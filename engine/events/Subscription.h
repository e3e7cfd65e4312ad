/*
 * Holds an unsubscribe callback and runs it at most once. Moving and Reset both take the callback
 * out with std::exchange, so an emptied object has nothing left to run when it is destroyed.
 */
#pragma once

#include <functional>
#include <utility>

namespace rb {

// Owns one event subscription; unsubscribes when reset, reassigned or destroyed.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> unsubscribe) : unsubscribe(std::move(unsubscribe)) {}
    Subscription(Subscription&& other) noexcept : unsubscribe(std::exchange(other.unsubscribe, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            unsubscribe = std::exchange(other.unsubscribe, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        // The member is emptied before fn runs, so a callback that comes back to this object finds
        // it already inactive.
        if (auto fn = std::exchange(unsubscribe, nullptr)) fn();
    }
    bool IsActive() const { return static_cast<bool>(unsubscribe); }

private:
    std::function<void()> unsubscribe;
};

} // namespace rb
