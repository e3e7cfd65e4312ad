/*
 * Turns an elapsed share of time into eased progress and matches ease values with their names.
 * EaseProgress clamps its input and picks a formula; many curves reuse one in curve, mirrored for
 * the out form or joined from two halves for the in-out form. The two Evaluate functions scale
 * that progress between a start and an end value and differ only in whether overshoot is cut. Name
 * lookups in both directions walk one table, so a new enumerator needs a table row as well as a
 * switch case.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace rb {

namespace {

constexpr float kPi = 3.14159265358979f;
// The classic back overshoot: about 10 % past the end.
constexpr float kBack = 1.70158f;
// InOutBack scales the overshoot so each half overshoots by the same 10 %.
constexpr float kBackInOut = kBack * 1.525f;
// A factor on the phase, in radians: one wave spans 3 units of 10 * t, or 0.3 of the play.
constexpr float kElasticPeriod = 2 * kPi / 3;
constexpr float kElasticInOutPeriod = 2 * kPi / 4.5f;

float InBack(float t) { return t * t * ((kBack + 1) * t - kBack); }

// Plays the in curve at double speed and half height, then its point mirror. The halves meet at
// 0.5 because in(1) is 1. With InQuad, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float InOut(float t, float (*in)(float)) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }

float InSine(float t) { return 1 - std::cos(t * kPi / 2); }
float InQuad(float t) { return t * t; }
float InCubic(float t) { return t * t * t; }
// The power alone would start at 2^-10, about 0.001, so 0 is handled apart.
float InExpo(float t) { return t == 0 ? 0 : std::exp2(10 * t - 10); }
float InBackInOut(float t) { return t * t * ((kBackInOut + 1) * t - kBackInOut); }

float InElastic(float t) {
    // At 0 the formula gives about -0.0005, and at 1 it depends on a rounded sine; returning t
    // keeps both ends exact.
    if (t == 0 || t == 1) return t;
    return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * kElasticPeriod);
}

float InOutElastic(float t) {
    if (t == 0 || t == 1) return t;
    float wave = std::sin((20 * t - 11.125f) * kElasticInOutPeriod);
    // At t = 0.5 the wave is about -1 and both exponentials are 1, so either branch gives 0.5 and
    // the curve does not jump.
    return t < 0.5f ? -std::exp2(20 * t - 10) * wave / 2 : std::exp2(10 - 20 * t) * wave / 2 + 1;
}

struct NamedEase {
    Ease ease;
    const char* name;
};

constexpr NamedEase kNames[] = {
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"},
    {Ease::CocosEaseIn, "CocosEaseIn"},
    {Ease::CocosEaseOut, "CocosEaseOut"},
    {Ease::CocosBackEaseIn, "CocosBackEaseIn"},
    {Ease::CocosBackEaseOut, "CocosBackEaseOut"},
};

// Folds only A to Z, so the result does not depend on the locale. Names of different lengths are
// unequal.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

} // namespace

float EaseProgress(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Out curves are the in curves mirrored: 1 - in(1 - t).
    float u = 1 - t;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return InSine(t);
    case Ease::OutSine:
        return std::sin(t * kPi / 2);
    case Ease::InOutSine:
        return (1 - std::cos(t * kPi)) / 2;
    case Ease::InQuad:
        return InQuad(t);
    case Ease::OutQuad:
        return 1 - InQuad(u);
    case Ease::InOutQuad:
        return InOut(t, InQuad);
    case Ease::InCubic:
        return InCubic(t);
    case Ease::OutCubic:
        return 1 - InCubic(u);
    case Ease::InOutCubic:
        return InOut(t, InCubic);
    case Ease::InExpo:
        return InExpo(t);
    case Ease::OutExpo:
        return 1 - InExpo(u);
    case Ease::InOutExpo:
        return InOut(t, InExpo);
    case Ease::InBack:
        return InBack(t);
    case Ease::OutBack:
        // At t = 0.5 InBack(u) is about -0.088, so progress is already 1.088, past the end.
        return 1 - InBack(u);
    case Ease::InOutBack:
        return InOut(t, InBackInOut);
    case Ease::InElastic:
        return InElastic(t);
    case Ease::OutElastic:
        return 1 - InElastic(u);
    case Ease::InOutElastic:
        return InOutElastic(t);
    // The Cocos curves are written as published; the back pair equals InBack and OutBack.
    case Ease::CocosEaseIn:
        return t * t;
    case Ease::CocosEaseOut:
        return std::pow(t, 10.0f / 3.0f);
    case Ease::CocosBackEaseIn:
        return t * t * (2.70158f * t - 1.70158f);
    case Ease::CocosBackEaseOut:
        return (t - 1) * (t - 1) * (2.70158f * (t - 1) + 1.70158f) + 1;
    }
    // Reached only by a value that is no enumerator, which then runs as linear; EaseName falls
    // back the same way.
    return t;
}

float Evaluate(Ease ease, float start, float end, float t) {
    return start + (end - start) * EaseProgress(ease, t);
}

float EvaluateClamped(Ease ease, float start, float end, float t) {
    // Clamps the progress, not the result, so it also works when end is below start.
    return start + (end - start) * std::clamp(EaseProgress(ease, t), 0.0f, 1.0f);
}

std::optional<Ease> EaseFromName(std::string_view name) {
    for (const NamedEase& entry : kNames) {
        if (EqualIgnoringCase(entry.name, name)) return entry.ease;
    }
    return std::nullopt;
}

const char* EaseName(Ease ease) {
    auto found = std::ranges::find(kNames, ease, &NamedEase::ease);
    return found != std::end(kNames) ? found->name : "Linear";
}

} // namespace rb
