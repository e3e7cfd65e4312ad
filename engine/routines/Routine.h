#pragma once

#include <coroutine>
#include <memory>

namespace rb {

class SceneOperation;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, Seconds, EndOfFrame, Operation } kind = Kind::NextFrame;
    double seconds = 0;
    std::shared_ptr<SceneOperation> operation;
};

// A step-wise routine: a coroutine that suspends on the waits below and is resumed by the engine
// loop. Start one with Component::StartRoutine; it runs at once up to its first wait.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using HandleType = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(HandleType handle) : handle(handle) {}
    Routine(Routine&& o) noexcept : handle(o.handle) { o.handle = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle) handle.destroy();
            handle = o.handle;
            o.handle = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }
    HandleType Release() {
        HandleType h = handle;
        handle = {};
        return h;
    }

private:
    HandleType handle;
};

namespace detail {
struct RoutineAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType h) noexcept { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
} // namespace detail

// co_await WaitForSeconds(0.5f): resumes in the first frame at least that much later.
inline detail::RoutineAwaiter WaitForSeconds(float seconds) {
    return {{RoutineWait::Kind::Seconds, seconds, nullptr}};
}
// co_await NextFrame(): resumes after the next frame's updates.
inline detail::RoutineAwaiter NextFrame() { return {{RoutineWait::Kind::NextFrame, 0, nullptr}}; }
// co_await EndOfFrame(): resumes after this frame has been drawn.
inline detail::RoutineAwaiter EndOfFrame() { return {{RoutineWait::Kind::EndOfFrame, 0, nullptr}}; }
// co_await WaitFor(operation): resumes once the scene operation is done (or failed).
inline detail::RoutineAwaiter WaitFor(std::shared_ptr<SceneOperation> operation) {
    return {{RoutineWait::Kind::Operation, 0, std::move(operation)}};
}

} // namespace rb
