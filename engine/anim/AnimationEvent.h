#pragma once

#include "engine/scene/ComponentRegistry.h"

#include <string>

namespace rb {

// A call at a clip time: the named method of the components on the animator's object (every one
// whose registered kind has it), with an optional argument.
struct AnimationEvent {
    float time = 0;
    std::string method;
    EventArgument argument;
};

} // namespace rb
