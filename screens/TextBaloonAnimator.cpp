/*
 * Starts three tweens together on enable, for the pop-in, the typing and the final shrink, so both
 * delays count from that moment and none waits for another to finish.
 */
#include "screens/TextBaloonAnimator.h"

#include "engine/scene/Object.h"
#include "engine/text/Utf16.h"
#include "engine/tween/ObjectTweens.h"
#include "screens/TextBaloon.h"

namespace rb {

void TextBaloonAnimator::OnEnable() {
    _baloon = GetObject().GetComponent<TextBaloon>();
    // Keeps the balloon out of sight until the pop-in begins.
    GetTransform().SetLocalScale(Vec3{});
    // The setters hold a handle, not a pointer, because the balloon may be destroyed while they
    // run; they return false once it is gone.
    Handle<TextBaloon> baloon = _baloon;
    ValueFor(*this, 0.f, 1.f, showBaloonDuration).SetDelay(showBaloonDelay).SetSetter([baloon](float v) {
        TextBaloon* b = baloon.Get();
        if (b) b->GetTransform().SetLocalScale(Vec3::One() * TextBaloon::PopScale(v));
        return b != nullptr;
    });
    ValueFor(*this, 0.f, 1.f, showTextDuration).SetSetter([baloon, shown = Utf16::FromUtf8(text)](float v) {
        TextBaloon* b = baloon.Get();
        if (b) b->ShowText(shown, v);
        return b != nullptr;
    });
    ScaleTo(GetObject(), Vec3{}, 0.25f).SetDelay(hideTime);
}

} // namespace rb
