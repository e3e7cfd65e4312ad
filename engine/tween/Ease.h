#pragma once

#include <optional>
#include <string_view>

namespace rb {

// Ease curves map a play's elapsed share t in [0, 1] to a progress that starts at 0 and ends at 1.
// Progress is never clamped: the back and elastic curves leave [0, 1] on purpose.
// The Cocos curves keep their historical names and formulas (CocosEaseOut is t^(10/3), which starts
// slowly although it is called "out").
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    CocosEaseIn,
    CocosEaseOut,
    CocosBackEaseIn,
    CocosBackEaseOut,
};

// Progress of `ease` at share t; t is clamped to [0, 1], the result is not.
float EaseProgress(Ease ease, float t);
// start + (end - start) * progress: what a tween writes, overshoot included.
float Evaluate(Ease ease, float start, float end, float t);
// The same with the progress clamped to [0, 1], so back and elastic curves never overshoot.
float EvaluateClamped(Ease ease, float start, float end, float t);

// Scene files name an ease by its enumerator ("OutBack", "CocosEaseIn"), matched ignoring case.
std::optional<Ease> EaseFromName(std::string_view name);
const char* EaseName(Ease ease);

} // namespace rb
