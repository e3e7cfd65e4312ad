#pragma once

#include "engine/math/Vec3.h"

namespace rb {

// Axis-aligned box by centre and half-size.
struct Bounds {
    Vec3 center;
    Vec3 extents;

    constexpr Vec3 Min() const { return center - extents; }
    constexpr Vec3 Max() const { return center + extents; }
    constexpr Vec3 Size() const { return extents * 2.0f; }
    static constexpr Bounds FromMinMax(const Vec3& lo, const Vec3& hi) {
        return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    }
    // Grows the box to hold p.
    void Encapsulate(const Vec3& p);
    // Inside or on the border, on all three axes.
    constexpr bool Contains(const Vec3& p) const {
        Vec3 lo = Min(), hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    bool operator==(const Bounds&) const = default;
};

} // namespace rb
