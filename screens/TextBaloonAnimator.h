#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

#include <string>

namespace rb {

class TextBaloon;

// Runs its object's balloon by itself when enabled: pops in after showBaloonDelay, types the
// text from the start, shrinks away after hideTime.
class TextBaloonAnimator : public Component {
public:
    float showBaloonDelay = 1;
    float showBaloonDuration = 1;
    std::string text = "Hello world";
    float showTextDuration = 2;
    float hideTime = 10;

    void OnEnable() override;

private:
    Handle<TextBaloon> _baloon;
};

} // namespace rb
