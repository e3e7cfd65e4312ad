#pragma once

namespace rb {

// Linear RGBA, each channel nominally in [0, 1].
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}

    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color Lerp(const Color& x, const Color& y, float t) { return x + (y - x) * t; }
    // Hue, saturation and value each in [0, 1].
    static Color FromHSV(float h, float s, float v);
    // The inverse of FromHSV (alpha is dropped): hue in [0, 1), 0 for greys.
    static void ToHSV(const Color& rgb, float& h, float& s, float& v);
    // "#RRGGBB" or "#RRGGBBAA"; returns false and leaves out untouched on anything else.
    static bool FromHex(const char* text, Color& out);

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

} // namespace rb
