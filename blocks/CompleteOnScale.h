#pragma once

#include "core/ObjectWithCompleteState.h"
#include "engine/math/Vec3.h"

namespace rb {

// Completed while every local scale axis is strictly within `tollerance` of targetScale and
// (OnlyWhenNoTouches) no finger is down. Easy mode widens the tolerance by half.
class CompleteOnScale : public ObjectWithCompleteState {
public:
    Vec3 targetScale{1, 1, 1};
    float tollerance = 0.1f;
    bool OnlyWhenNoTouches = true;

    // The per-axis test alone.
    static bool IsWithin(const Vec3& scale, const Vec3& target, float tolerance);
    bool IsCompleted() const override;

    void Start() override;
};

} // namespace rb
