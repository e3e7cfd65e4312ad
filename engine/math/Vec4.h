#pragma once

namespace rb {

// Four floats for shader vectors (texture scale and offset, rectangles, points).
struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vec4() = default;
    constexpr Vec4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    constexpr bool operator==(const Vec4&) const = default;
};

} // namespace rb
