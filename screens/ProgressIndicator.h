#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace rb {

class SpriteRenderer;

// A bar that eases toward progressValue: the second sprite below it (the first is the background)
// narrows or widens, closing a tenth of the gap every frame.
class ProgressIndicator : public Component {
public:
    float progressValue = 0; // 0..1, written by level scripts

    void Start() override;
    void Update() override;

private:
    Handle<SpriteRenderer> _indicator;
    float _fullWidth = 0;
};

} // namespace rb
