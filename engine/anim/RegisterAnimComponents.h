#pragma once

namespace rb {

// Registers the animation and motion components (Animator, Timeline, BezierSpline, IdleWobble,
// SmoothFollow) with their scene fields.
void RegisterAnimComponents();

} // namespace rb
