/*
 * Builds tweens that reach the object through a handle, so a callback running after its
 * destruction finds nothing to touch. Each function reads a start value immediately, then gives
 * the builder a target key, a getter and a setter. The setter returns false when the object is
 * gone or its colour could not be written.
 */
#include "engine/ui/ColorTweens.h"

#include "engine/core/Handle.h"
#include "engine/scene/Object.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/ui/ObjectColor.h"

#include <optional>

namespace rb {

namespace {

std::optional<Color> ReadColor(const Handle<Object>& handle) {
    Object* o = handle.Get();
    if (!o || o->IsBeingDestroyed()) return std::nullopt;
    return ReadObjectColor(*o);
}

bool WriteColor(const Handle<Object>& handle, const Color& color) {
    Object* o = handle.Get();
    return o && !o->IsBeingDestroyed() && WriteObjectColor(*o, color);
}

} // namespace

TweenBuilder<Color> ColorTo(Object& object, const Color& color, float duration, Tweens& tweens) {
    Handle<Object> handle(&object);
    // Without a readable colour the tween starts at its own end value, so there is no difference
    // to animate.
    return tweens.Value(ReadColor(handle).value_or(color), color, duration)
        .SetTarget(TweenTarget(object))
        .SetGetter([handle, color] { return ReadColor(handle).value_or(color); })
        .SetSetter([handle](const Color& value) { return WriteColor(handle, value); });
}

TweenBuilder<float> AlphaTo(Object& object, float alpha, float duration, Tweens& tweens) {
    Handle<Object> handle(&object);
    auto readAlpha = [handle, alpha] {
        std::optional<Color> c = ReadColor(handle);
        return c ? c->a : alpha;
    };
    return tweens.Value(readAlpha(), alpha, duration)
        .SetTarget(TweenTarget(object))
        .SetGetter(readAlpha)
        .SetSetter([handle](float a) {
            // The colour is read again on each write so that only alpha is replaced; changes made
            // to red, green and blue while the tween runs survive.
            std::optional<Color> c = ReadColor(handle);
            return c && WriteColor(handle, c->WithAlpha(a));
        });
}

} // namespace rb
