/*
 * Restarts the scale-up from zero on every enable, keeping the object invisible through showDelay.
 */
#include "screens/ShowWithAnimation.h"

#include "engine/scene/Object.h"
#include "engine/tween/ObjectTweens.h"

namespace rb {

void ShowWithAnimation::OnEnable() {
    GetTransform().SetLocalScale({});
    ScaleTo(GetObject(), scaleTo, showTime > 0 ? showTime : 0.01f).SetDelay(showDelay).SetEase(easing);
}

} // namespace rb
