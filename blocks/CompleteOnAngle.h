#pragma once

#include "core/ObjectWithCompleteState.h"

namespace rb {

// Completed while the object's world Euler angle on one axis (z unless X or Y) is within
// deltaAngle of `angle`, modulo 360, and (OnlyWhenNoTouches) no finger is down. With Pull the
// first hit turns the object exactly onto the angle.
class CompleteOnAngle : public ObjectWithCompleteState {
public:
    int angle = 0;      // degrees
    int deltaAngle = 0; // degrees, strict; doubled in easy mode
    bool OnlyWhenNoTouches = true;
    bool IgnoreSimpleFlag = false;
    bool Pull = false;
    bool X = false;
    bool Y = false;
    bool Z = true;

    // The window test alone: the angle truncated to whole degrees, strictly within delta mod 360.
    static bool IsWithin(float degrees, int angle, int delta);
    bool IsCompleted() const override;

    void Start() override;

private:
    float TestedAngle() const;

    mutable bool _pulled = false;
};

} // namespace rb
