#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

#include <functional>

namespace rb {

// The process-wide full-screen colour overlay that covers screen changes: fade it in to a colour, do
// the work in the completion callback, fade it out again. The first one made stays in charge and
// survives scene loads (with its root); any later one destroys itself. The fades are tweens, so
// cancelling every tween (a level load) also cancels a running fade and its callback.
class SplashScreen : public Component {
public:
    // The full-screen image (the one on this object when unset).
    Handle<Image> image;

    static SplashScreen* Instance();
    // Shows the overlay and fades it from clear to `color` over `duration` seconds, then calls
    // onComplete. Without an overlay, onComplete still runs after `duration`.
    static void Show(const Color& color, float duration, std::function<void()> onComplete = {});
    // Fades the overlay's alpha to 0 over `duration` seconds, hides it, then calls onComplete. Without
    // an overlay, onComplete still runs after `duration`.
    static void Hide(float duration, std::function<void()> onComplete = {});

    void Awake() override;
    void OnDestroy() override;

private:
    Image* GetImage() const;
    void Fade(const Color& from, const Color& to, float duration, bool hideAtEnd,
              std::function<void()> onComplete);

    int fadeCount = 0;
};

} // namespace rb
