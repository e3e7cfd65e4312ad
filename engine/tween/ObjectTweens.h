#pragma once

#include "engine/math/Vec3.h"
#include "engine/tween/TweenBuilder.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/Tweens.h"

#include <cstdint>
#include <functional>

namespace rb {

class Component;
class Object;

// Tweens on scene objects, built on the generic Tweens. Each is keyed by its object (TweenTarget),
// so CancelTarget, IsTweening and PauseTarget reach every tween of an object, and each ends
// silently once its object or owner is destroyed. Transform tweens start from the current value,
// read when the tween starts (after its delay); to start elsewhere, set the value first. Give these
// builders no setter of their own.

// The key of an object's tweens.
uint64_t TweenTarget(const Object& object);

// World position, whole or one axis (the other axes keep moving freely).
TweenBuilder<Vec3> MoveTo(Object& object, const Vec3& position, float duration,
                          Tweens& tweens = Tweens::Instance());
TweenBuilder<float> MoveXTo(Object& object, float x, float duration, Tweens& tweens = Tweens::Instance());
TweenBuilder<float> MoveYTo(Object& object, float y, float duration, Tweens& tweens = Tweens::Instance());
// Local position, whole or one axis.
TweenBuilder<Vec3> MoveLocalTo(Object& object, const Vec3& position, float duration,
                               Tweens& tweens = Tweens::Instance());
TweenBuilder<float> MoveLocalXTo(Object& object, float x, float duration,
                                 Tweens& tweens = Tweens::Instance());
TweenBuilder<float> MoveLocalYTo(Object& object, float y, float duration,
                                 Tweens& tweens = Tweens::Instance());
// Euler angles in degrees, world or local. Each angle turns the short way: from 350 to 10 passes 0.
TweenBuilder<Vec3> RotateTo(Object& object, const Vec3& eulerDegrees, float duration,
                            Tweens& tweens = Tweens::Instance());
TweenBuilder<Vec3> RotateLocalTo(Object& object, const Vec3& eulerDegrees, float duration,
                                 Tweens& tweens = Tweens::Instance());
TweenBuilder<Vec3> ScaleTo(Object& object, const Vec3& localScale, float duration,
                           Tweens& tweens = Tweens::Instance());

namespace detail {
// Keys the tween by the owner's object and ends it silently once the owner is destroyed.
void BindToOwner(Tweens& tweens, TweenId id, Component& owner);
} // namespace detail

// A value tween whose callbacks stop with `owner`: use it whenever they touch the component.
template <class T>
TweenBuilder<T> ValueFor(Component& owner, const T& from, const T& to, float duration,
                         Tweens& tweens = Tweens::Instance()) {
    TweenBuilder<T> builder = tweens.Value(from, to, duration);
    detail::BindToOwner(tweens, builder, owner);
    return builder;
}

// A delayed call that is dropped if `owner` is destroyed first.
TweenId DelayedCallFor(Component& owner, float seconds, std::function<void()> callback,
                       Tweens& tweens = Tweens::Instance());

} // namespace rb
