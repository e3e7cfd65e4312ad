/*
 * Runs an endless colour tween that lasts as long as the component is enabled.
 */
#include "screens/AlwaysChangeColor.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ColorTweens.h"

namespace rb {

void AlwaysChangeColor::OnEnable() {
    // Resets the start colour, so re-enabling does not continue from a half-way blend.
    if (SpriteRenderer* sprite = GetObject().GetComponent<SpriteRenderer>()) sprite->color = a;
    tweenDescr = ColorTo(GetObject(), b, interval).SetEase(easing).SetLoops(-1, LoopMode::PingPong);
}

void AlwaysChangeColor::OnDisable() { Tweens::Instance().Cancel(tweenDescr); }

} // namespace rb
