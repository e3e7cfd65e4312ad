/*
 * Runs two colour tweens on the object's Image, the second delayed by the length of the first.
 */
#include "core/BlackScreen.h"

#include "engine/core/Handle.h"
#include "engine/scene/Object.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/ui/Image.h"

namespace rb {

void BlackScreen::ShowAndHideOverlay(std::function<void()> onShown) {
    GetObject().SetActive(true);
    Handle<Image> target = GetComponent<Image>();
    // Captures a handle, so once the image is destroyed the setter returns false instead of
    // writing to it.
    auto setColor = [target](const Color& c) {
        Image* i = target.Get();
        if (i) i->color = c;
        return i != nullptr;
    };
    Color clear = fullColor.WithAlpha(0);
    setColor(clear);
    ValueFor(*this, clear, fullColor, showDuration).SetSetter(setColor).OnComplete(std::move(onShown));
    // With the defaults this fade starts at 0.25 s and ends at 1.25 s.
    ValueFor(*this, fullColor, clear, hideDuration)
        .SetDelay(showDuration)
        .SetSetter(setColor)
        .OnComplete([this] { GetObject().SetActive(false); });
}

} // namespace rb
