#pragma once

namespace rb {

// One key of a Curve: the value at a time, with the slopes (value per second) on arrival and on
// departure. An infinite slope holds the value until the next key (a step).
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

} // namespace rb
