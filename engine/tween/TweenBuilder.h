#pragma once

#include "engine/tween/TweenId.h"
#include "engine/tween/TweenSettings.h"
#include "engine/tween/TweenValue.h"

#include <functional>
#include <type_traits>
#include <utility>

namespace rb {

class Tweens;

namespace detail {
// The settings of a live tween, or nullptr once it has ended or when it was refused.
TweenSettings* EditTween(Tweens& tweens, TweenId id);

// Callbacks are wrapped once, straight into the settings' std::function: a std::function inside
// another would cost a second indirect call on every frame.
template <class F> struct IsStdFunction : std::false_type {};
template <class S> struct IsStdFunction<std::function<S>> : std::true_type {};
template <class F> bool IsSet(const F& callback) {
    if constexpr (IsStdFunction<F>::value || std::is_pointer_v<F>) {
        return callback != nullptr;
    } else {
        return true;
    }
}
} // namespace detail

// Configures a tween of T values (float, Vec2, Vec3 or Color) in the statement that makes it:
//     tweens.Value(0.f, 1.f, 0.8f).SetEase(Ease::OutBack).OnUpdate([&](float v, float) { ... });
// A tween moves from the next Update, so everything set before then applies from its start. Calls on
// a tween that has ended, or was refused, do nothing. Keep the TweenId, not the builder.
template <class T> class TweenBuilder {
public:
    TweenBuilder(Tweens& tweens, TweenId id) : tweens(&tweens), id(id) {}

    TweenBuilder& SetEase(Ease ease) {
        return Edit([&](TweenSettings& s) { s.ease = ease; });
    }
    TweenBuilder& SetDelay(float seconds) {
        return Edit([&](TweenSettings& s) { s.delay = seconds; });
    }
    // count plays (negative: without end). On ping-pong each play is one leg, so 2 goes there and back.
    TweenBuilder& SetLoops(int count, LoopMode mode = LoopMode::Restart) {
        return Edit([&](TweenSettings& s) { s.loopCount = count, s.loopMode = mode; });
    }
    TweenBuilder& SetTarget(uint64_t target) {
        return Edit([&](TweenSettings& s) { s.target = target; });
    }
    // Writes the value; returning false (its target is gone) ends the tween without completion.
    // Takes any callable (bool(const T&)); an empty std::function or nullptr clears it.
    template <class F> TweenBuilder& SetSetter(F&& setter) {
        return Edit([&](TweenSettings& s) {
            s.setter = nullptr;
            if constexpr (!std::is_null_pointer_v<std::decay_t<F>>)
                if (detail::IsSet(setter))
                    s.setter = [setter = std::decay_t<F>(std::forward<F>(setter))](const float* v) mutable {
                        return setter(TweenValue<T>::Read(v));
                    };
        });
    }
    // Reads the start value when the tween starts, after its delay: a tween from the current value.
    template <class F> TweenBuilder& SetGetter(F&& getter) {
        return Edit([&](TweenSettings& s) {
            s.getter = nullptr;
            if constexpr (!std::is_null_pointer_v<std::decay_t<F>>)
                if (detail::IsSet(getter))
                    s.getter = [getter = std::decay_t<F>(std::forward<F>(getter))](float* from) mutable {
                        TweenValue<T>::Write(getter(), from);
                    };
        });
    }
    // After each write, with the play's share fed to the ease.
    template <class F> TweenBuilder& OnUpdate(F&& callback) {
        return Edit([&](TweenSettings& s) {
            s.onUpdate = nullptr;
            if constexpr (!std::is_null_pointer_v<std::decay_t<F>>)
                if (detail::IsSet(callback))
                    s.onUpdate = [callback = std::decay_t<F>(std::forward<F>(callback))](
                                     const float* v, float share) mutable {
                        callback(TweenValue<T>::Read(v), share);
                    };
        });
    }
    // Once, after the last play; never on cancel.
    TweenBuilder& OnComplete(std::function<void()> callback) {
        return Edit([&](TweenSettings& s) { s.onComplete = std::move(callback); });
    }

    TweenId Id() const { return id; }
    operator TweenId() const { return id; }

private:
    template <class Change> TweenBuilder& Edit(Change&& change) {
        if (TweenSettings* settings = detail::EditTween(*tweens, id)) change(*settings);
        return *this;
    }

    Tweens* tweens;
    TweenId id;
};

} // namespace rb
