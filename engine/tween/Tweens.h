#pragma once

#include "engine/tween/CubicBezier.h"
#include "engine/tween/SequenceBuilder.h"
#include "engine/tween/TweenBuilder.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenSettings.h"
#include "engine/tween/TweenValue.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace rb {

// The tween service: value tweens, delayed calls and sequences, advanced once per frame by Update.
//
// Everything here may be called from inside a tween's own callbacks: a callback may cancel any
// tween (itself included), cancel everything, or start new tweens. A tween started during Update
// moves from the next Update; one started between frames moves on the next Update by its full time.
// Tweens are updated in the order they were started, so the newest of several tweens on one
// property writes last. Cancelling never runs a completion callback.
class Tweens {
public:
    static constexpr int kDefaultCapacity = 500;

    // The engine's instance: updated every frame after the components' Update and the routines,
    // and emptied by Engine::Reset.
    static Tweens& Instance();

    explicit Tweens(int capacity = kDefaultCapacity);
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // Advances every running tween by dt seconds. Not re-entrant.
    void Update(float dt);

    // The most tweens alive at once (sequence parts and delayed calls count); past it a new tween is
    // refused with a logged error and gets the null id. Tweens already alive are never cut.
    void SetCapacity(int capacity);
    int Capacity() const;
    int RunningCount() const;

    // A tween of settings.valueCount floats (at most 4).
    TweenId Start(TweenSettings settings);
    // A tween from `from` to `to` over `duration` seconds; configure it through the builder.
    template <class T> TweenBuilder<T> Value(const T& from, const T& to, float duration);
    // Moves along `path` over `duration` seconds. The setter gets the point and the unit direction
    // of travel; the builder's value is the curve parameter, so give it no setter of its own.
    TweenBuilder<float> Path(const CubicBezier& path, float duration,
                             std::function<bool(const Vec3& point, const Vec3& direction)> setter);
    // Calls `callback` after `seconds` (at the next Update when 0). CancelAll cancels it too.
    TweenId DelayedCall(float seconds, std::function<void()> callback, uint64_t target = 0);
    // An empty sequence; fill it through the builder.
    SequenceBuilder Sequence();

    void Cancel(TweenId id);
    // Cancels the tweens with this target key (none for 0).
    void CancelTarget(uint64_t target);
    void CancelAll();
    // Paused tweens keep their place and resume where they stopped.
    void PauseTarget(uint64_t target);
    void ResumeTarget(uint64_t target);

    // True until the tween completes or is cancelled; paused tweens are running.
    bool IsRunning(TweenId id) const;
    bool IsTweening(uint64_t target) const;

private:
    friend class SequenceBuilder;
    friend TweenSettings* detail::EditTween(Tweens& tweens, TweenId id);

    void AppendPart(TweenId sequence, TweenId tween);
    void AppendInterval(TweenId sequence, float seconds);
    void AppendCallback(TweenId sequence, std::function<void()> callback);

    struct Impl;
    std::unique_ptr<Impl> impl;
};

template <class T> TweenBuilder<T> Tweens::Value(const T& from, const T& to, float duration) {
    TweenSettings settings;
    settings.valueCount = TweenValue<T>::kCount;
    TweenValue<T>::Write(from, settings.from.data());
    TweenValue<T>::Write(to, settings.to.data());
    settings.duration = duration;
    return {*this, Start(std::move(settings))};
}

} // namespace rb
