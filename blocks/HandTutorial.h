#pragma once

#include "engine/core/Handle.h"
#include "engine/events/Subscription.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenId.h"

namespace rb {

class SpriteRenderer;

// A hand that fades in on `current`, glides to `target` and fades out, over and over, until the
// two are within 10 units of each other or the level is won.
class HandTutorial : public Component {
public:
    Handle<Object> current; // where the hand starts
    Handle<Object> target;  // where it goes
    float time = 2;         // seconds of the glide
    float delayBeforeFirstShow = 0.5f;

    // One cycle (time + 0.25 s); it starts the next itself.
    void ShowTutorial();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Handle<SpriteRenderer> _hand;
    Color _fadeOutColor{1, 1, 1, 0};
    TweenId _tween;
    Subscription levelCompleted;
};

} // namespace rb
