/*
 * Builds tweens that move, turn or scale an object's transform, and ties delayed calls to the
 * component they act for. Each transform builder hands TransformTween a pair of small read and
 * write functions, which it wraps in a getter and a setter that look the object up through a
 * handle at each call. Once the object is gone or being destroyed, the setter writes nothing and
 * returns false. The key from TweenTarget marks the object a tween belongs to.
 */
#include "engine/tween/ObjectTweens.h"

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <cmath>

namespace rb {

namespace {

// The object's transform while it lives; nullptr from the moment its destruction is queued.
Transform* LiveTransform(const Handle<Object>& handle) {
    Object* object = handle.Get();
    return object && !object->IsBeingDestroyed() ? &object->GetTransform() : nullptr;
}

// A tween of one transform value from its current reading to `to`.
template <class T, class Read, class Write>
TweenBuilder<T> TransformTween(Tweens& tweens, Object& object, const T& to, float duration, Read read,
                               Write write) {
    // The closures keep a handle because they can outlive this call and the object; a captured
    // reference could dangle.
    Handle<Object> handle(&object);
    // The start value is read here, while the tween is being built, so it reflects the transform
    // at the time of the call.
    return tweens.Value(read(object.GetTransform()), to, duration)
        .SetTarget(TweenTarget(object))
        .SetGetter([handle, read] {
            Transform* transform = LiveTransform(handle);
            // The getter has no way to signal a lost object and falls back to T{}; the setter's
            // result is what reports the loss.
            return transform ? read(*transform) : T{};
        })
        .SetSetter([handle, write](const T& value) {
            Transform* transform = LiveTransform(handle);
            if (transform) write(*transform, value);
            return transform != nullptr;
        });
}

// `from` moved by whole turns to within half a turn of `to`, per axis.
Vec3 ShortTurnFrom(const Vec3& from, const Vec3& to) {
    // std::remainder lies within -180 to 180. From 350 to 10, the remainder of 340 is -20, so the
    // start becomes -10 and the turn is 20 degrees forward, not 340 back. Only the start shifts;
    // the end stays the requested number.
    auto near = [](float a, float target) { return target + std::remainder(a - target, 360.0f); };
    return {near(from.x, to.x), near(from.y, to.y), near(from.z, to.z)};
}

} // namespace

uint64_t TweenTarget(const Object& object) {
    SlotId id = object.GetSlotId();
    // The cast comes first so that the shift is done in 64 bits. Index 3 with generation 2 gives
    // 0x0000000300000002.
    return static_cast<uint64_t>(id.index) << 32 | id.generation;
}

TweenBuilder<Vec3> MoveTo(Object& object, const Vec3& position, float duration, Tweens& tweens) {
    return TransformTween(
        tweens, object, position, duration, [](const Transform& t) { return t.Position(); },
        [](Transform& t, const Vec3& p) { t.SetPosition(p); });
}

TweenBuilder<float> MoveXTo(Object& object, float x, float duration, Tweens& tweens) {
    return TransformTween(
        tweens, object, x, duration, [](const Transform& t) { return t.Position().x; },
        [](Transform& t, float v) {
            // Rereads y and z at each write, so a tween of another axis can run at the same time
            // without being overwritten by old values.
            t.SetPosition({v, t.Position().y, t.Position().z});
        });
}

TweenBuilder<float> MoveYTo(Object& object, float y, float duration, Tweens& tweens) {
    return TransformTween(
        tweens, object, y, duration, [](const Transform& t) { return t.Position().y; },
        [](Transform& t, float v) {
            t.SetPosition({t.Position().x, v, t.Position().z});
        });
}

TweenBuilder<Vec3> MoveLocalTo(Object& object, const Vec3& position, float duration, Tweens& tweens) {
    return TransformTween(
        tweens, object, position, duration, [](const Transform& t) { return t.LocalPosition(); },
        [](Transform& t, const Vec3& p) { t.SetLocalPosition(p); });
}

TweenBuilder<float> MoveLocalXTo(Object& object, float x, float duration, Tweens& tweens) {
    return TransformTween(
        tweens, object, x, duration, [](const Transform& t) { return t.LocalPosition().x; },
        [](Transform& t, float v) {
            t.SetLocalPosition({v, t.LocalPosition().y, t.LocalPosition().z});
        });
}

TweenBuilder<float> MoveLocalYTo(Object& object, float y, float duration, Tweens& tweens) {
    return TransformTween(
        tweens, object, y, duration, [](const Transform& t) { return t.LocalPosition().y; },
        [](Transform& t, float v) {
            t.SetLocalPosition({t.LocalPosition().x, v, t.LocalPosition().z});
        });
}

// Each axis turns by at most 180 degrees, even if the requested angle is several turns away. The
// getter uses the same read function, so a later reading is also taken the short way round.
TweenBuilder<Vec3> RotateTo(Object& object, const Vec3& eulerDegrees, float duration, Tweens& tweens) {
    return TransformTween(
        tweens, object, eulerDegrees, duration,
        [eulerDegrees](const Transform& t) { return ShortTurnFrom(t.EulerAngles(), eulerDegrees); },
        [](Transform& t, const Vec3& e) { t.SetEulerAngles(e); });
}

TweenBuilder<Vec3> RotateLocalTo(Object& object, const Vec3& eulerDegrees, float duration, Tweens& tweens) {
    return TransformTween(
        tweens, object, eulerDegrees, duration,
        [eulerDegrees](const Transform& t) { return ShortTurnFrom(t.LocalEulerAngles(), eulerDegrees); },
        [](Transform& t, const Vec3& e) { t.SetLocalEulerAngles(e); });
}

TweenBuilder<Vec3> ScaleTo(Object& object, const Vec3& localScale, float duration, Tweens& tweens) {
    return TransformTween(
        tweens, object, localScale, duration, [](const Transform& t) { return t.LocalScale(); },
        [](Transform& t, const Vec3& s) { t.SetLocalScale(s); });
}

void detail::BindToOwner(Tweens& tweens, TweenId id, Component& owner) {
    TweenSettings* settings = EditTween(tweens, id);
    if (!settings) return;
    // The key is the object's, so it equals that of the object's transform tweens, while the
    // setter below follows the life of this one component.
    settings->target = TweenTarget(owner.GetObject());
    // Replaces any setter already there and ignores the value, so it suits tweens that have
    // nothing to write, such as a delayed call.
    settings->setter = [handle = Handle<Component>(&owner)](const float*) {
        Component* component = handle.Get();
        return component && !component->IsBeingDestroyed();
    };
}

TweenId DelayedCallFor(Component& owner, float seconds, std::function<void()> callback, Tweens& tweens) {
    TweenId id = tweens.DelayedCall(seconds, std::move(callback));
    // Binding needs the id, so the call has to be created first.
    detail::BindToOwner(tweens, id, owner);
    return id;
}

} // namespace rb
