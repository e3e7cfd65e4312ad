#pragma once

#include "engine/anim/AnimationClip.h"

#include <memory>
#include <string>

namespace rb {

// A named state of an Animator: the clip it plays and how fast. In a scene file:
//   {"name": "gift_show", "clip": "gift/gift_show", "speed": 1}
struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1;
};

template <> struct FieldCodec<AnimatorState> {
    static bool Read(const DataNode& n, AnimatorState& out, LoadContext& ctx);
};

} // namespace rb
