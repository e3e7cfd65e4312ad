#pragma once

#include "engine/anim/TimelineClipAsset.h"
#include "engine/core/Handle.h"

#include <string>

namespace rb {

class TextBaloon;

// The timeline clip of a speech balloon; its playable is a TextBaloonBehaviour.
class TextBaloonClip : public TimelineClipAsset {
public:
    Handle<TextBaloon> baloon;
    float showBaloonDuration = 1;
    std::string text = "Hello world";
    float showTextDuration = 2;
    float hideTime = 10;

    std::unique_ptr<TimelinePlayable> CreatePlayable(Object& owner) const override;
};

} // namespace rb
