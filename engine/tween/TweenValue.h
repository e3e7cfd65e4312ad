/*
 * Converts float, Vec2, Vec3 and Color to and from a flat float array, so that one tween loop can
 * animate them without knowing their type. Write fills the first kCount floats in the order in
 * which Read takes them back, so the two must change together, and neither checks the length of
 * the array.
 */
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace rb {

// Packs a tweenable type into the floats a tween animates. Each component is eased on its own.
template <class T> struct TweenValue;

template <> struct TweenValue<float> {
    static constexpr int kCount = 1;
    static void Write(float v, float* out) { out[0] = v; }
    static float Read(const float* in) { return in[0]; }
};

template <> struct TweenValue<Vec2> {
    static constexpr int kCount = 2;
    static void Write(const Vec2& v, float* out) { out[0] = v.x, out[1] = v.y; }
    static Vec2 Read(const float* in) { return {in[0], in[1]}; }
};

template <> struct TweenValue<Vec3> {
    static constexpr int kCount = 3;
    static void Write(const Vec3& v, float* out) { out[0] = v.x, out[1] = v.y, out[2] = v.z; }
    static Vec3 Read(const float* in) { return {in[0], in[1], in[2]}; }
};

template <> struct TweenValue<Color> {
    static constexpr int kCount = 4;
    static void Write(const Color& c, float* out) { out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a; }
    static Color Read(const float* in) { return {in[0], in[1], in[2], in[3]}; }
};

} // namespace rb
