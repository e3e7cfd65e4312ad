#pragma once

#include "engine/core/Handle.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

namespace rb {

class SpriteRenderer;

// A hint that is a sprite of its own object: hidden until the hint is paid for.
class SpriteHint : public Component {
public:
    void Show();
    void Hide();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Handle<SpriteRenderer> _sprite;
    Subscription showHints, hideHints;
};

} // namespace rb
