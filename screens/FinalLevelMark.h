#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace rb {

class Text;

// The end of the level strip: the multiplier the strip leads to.
class FinalLevelMark : public Component {
public:
    Handle<Text> nextPowerUp;
    Handle<Object> effect;

    // "x" in a small size, then the value.
    void SetPowerUp(int value);
    void ShowCompleted();
};

} // namespace rb
