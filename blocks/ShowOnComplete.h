#pragma once

#include "blocks/CompletionReaction.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/tween/Ease.h"

namespace rb {

// Hidden from the start, shown when the win animation starts: faded in (FadeIn), or grown from
// nothing to its scene scale, or (a text with no show time) put straight back into view.
class ShowOnComplete : public CompletionReaction {
public:
    float showTime = 0;  // seconds
    float showDelay = 0; // seconds
    Vec3 scale{1, 1, 1}; // its scene scale, taken at start
    bool FadeIn = false;
    Ease easing = Ease::Linear;

    void Start() override;

protected:
    void OnLevelCompleted() override;

private:
    void FadeInNow();

    Color _fadeInColor = Color::White();
    Color _spriteColor = Color::White(); // a sprite's own colour beside a text's
    Vec3 _initialPos;
};

} // namespace rb
