#pragma once

#include "engine/anim/TimelinePlayable.h"
#include "engine/core/Handle.h"

#include <string>

namespace rb {

class TextBaloon;

// One balloon clip on a timeline, shown from the clip's local time alone: popped in over
// showBaloonDuration, typed over showTextDuration, shrunk away in 0.25 s after hideTime.
class TextBaloonBehaviour : public TimelinePlayable {
public:
    Handle<TextBaloon> baloon;
    float showBaloonDuration = 1;
    float hideTime = 10;
    float showTextDuration = 2;
    std::u16string text;

    void ProcessFrame(float localTime) override;
};

} // namespace rb
