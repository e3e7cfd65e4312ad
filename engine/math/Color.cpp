/*
 * Converts colours between RGB and HSV and parses hex text.
 */
#include "engine/math/Color.h"

#include <cmath>
#include <cstring>

namespace rb {

Color Color::FromHSV(float h, float s, float v) {
    // Wraps any hue into one turn: 1.25 becomes 0.25 and -0.25 becomes 0.75.
    h = h - std::floor(h);
    float scaled = h * 6.0f;
    // A tiny negative hue can round to exactly 1 above, giving 6; the remainder brings it back to
    // sector 0.
    int sector = static_cast<int>(scaled) % 6;
    float f = scaled - std::floor(scaled);
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
    case 0:
        return {v, t, p};
    case 1:
        return {q, v, p};
    case 2:
        return {p, v, t};
    case 3:
        return {p, q, v};
    case 4:
        return {t, p, v};
    default:
        return {v, p, q};
    }
}

void Color::ToHSV(const Color& rgb, float& h, float& s, float& v) {
    const float maxC = std::fmax(rgb.r, std::fmax(rgb.g, rgb.b));
    const float minC = std::fmin(rgb.r, std::fmin(rgb.g, rgb.b));
    const float range = maxC - minC;
    v = maxC;
    s = maxC > 0 ? range / maxC : 0;
    if (range <= 0) {
        h = 0;
        return;
    }
    float sixths;
    // Exact comparison works because maxC is a copy of one of the channels.
    if (maxC == rgb.r)
        sixths = (rgb.g - rgb.b) / range;
    else if (maxC == rgb.g)
        sixths = 2 + (rgb.b - rgb.r) / range;
    else
        sixths = 4 + (rgb.r - rgb.g) / range;
    h = sixths / 6.0f;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5 / 6, which wraps to about
    // 0.917.
    if (h < 0) h += 1;
    if (h >= 1) h -= 1;
}

static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool Color::FromHex(const char* text, Color& out) {
    if (!text || text[0] != '#') return false;
    size_t len = std::strlen(text + 1);
    if (len != 6 && len != 8) return false;
    // Alpha stays 1 when only six digits are given.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < len / 2; ++i) {
        // Pair i starts at text[1 + 2 * i]: in "#FF8000", i = 1 reads "80", which is 128 / 255.
        int hi = HexDigit(text[1 + 2 * i]), lo = HexDigit(text[2 + 2 * i]);
        if (hi < 0 || lo < 0) return false;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

} // namespace rb
