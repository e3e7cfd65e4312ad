#pragma once

#include "engine/anim/Curve.h"

#include <string>
#include <vector>

namespace rb {

// What a track of an animation clip drives on its object: local position, local rotation (Euler
// degrees, each angle keyed on its own), local scale, the colour or only the alpha of what draws
// it (sprite, world text or UI graphic), or whether it is active (a step at each key).
enum class AnimatedProperty { Position, Rotation, Scale, Color, Alpha, Active };

template <> struct EnumNames<AnimatedProperty> {
    static constexpr std::pair<const char*, AnimatedProperty> values[] = {
        {"position", AnimatedProperty::Position}, {"rotation", AnimatedProperty::Rotation},
        {"scale", AnimatedProperty::Scale},       {"color", AnimatedProperty::Color},
        {"alpha", AnimatedProperty::Alpha},       {"active", AnimatedProperty::Active}};
};

// One property of one object over the clip's time: a curve per channel (x, y, z; r, g, b, a; or
// a single value).
struct AnimationTrack {
    std::string path; // below the animator's object, "" for the object itself
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<Curve> channels;
};

} // namespace rb
