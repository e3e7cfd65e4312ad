#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

#include <functional>

namespace rb {

class Animator;

// A figure that runs to a place: "run" while it goes, "idle" when it is there.
class Stickman : public Component {
public:
    Handle<Animator> animator;

    void RunTo(const Vec3& target, float duration, std::function<void()> onComplete);
};

} // namespace rb
