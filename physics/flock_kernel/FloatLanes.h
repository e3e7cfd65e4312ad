#pragma once

#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Four float lanes through the compiler's vector extensions, so one source serves SSE2 and NEON. Each
// lane is plain IEEE single precision: a lane computes exactly what the scalar code computes.
namespace rb::lanes {

using Float4 = float __attribute__((vector_size(16)));
using Mask4 = int32_t __attribute__((vector_size(16)));

inline Float4 Splat(float v) { return Float4{v, v, v, v}; }

inline Float4 Sqrt(Float4 v) {
#if defined(__SSE2__)
    return _mm_sqrt_ps(v);
#else
    return Float4{std::sqrt(v[0]), std::sqrt(v[1]), std::sqrt(v[2]), std::sqrt(v[3])};
#endif
}

// v where the mask is set, +0 elsewhere. Adding +0 leaves a sum that started at +0 unchanged (such a sum
// is never -0), so a masked lane adds exactly what a skipped term would.
inline Float4 Keep(Mask4 mask, Float4 v) { return Float4(Mask4(v) & mask); }

// One bit per lane whose mask is set, lane 0 lowest.
inline unsigned Bits(Mask4 mask) {
#if defined(__SSE2__)
    return unsigned(_mm_movemask_ps(Float4(mask)));
#else
    return (mask[0] & 1u) | (mask[1] & 2u) | (mask[2] & 4u) | (mask[3] & 8u);
#endif
}

// How many of the four lanes a Bits() value holds (std::popcount would be a library call on plain x86-64).
inline int LaneCount(unsigned bits) { return int((0x4332322132212110ull >> (4 * bits)) & 15u); }

// Rows become columns: afterwards a holds the first lane of each input, b the second, and so on.
inline void Transpose(Float4& a, Float4& b, Float4& c, Float4& d) {
    Float4 ab01 = __builtin_shufflevector(a, b, 0, 4, 1, 5);
    Float4 ab23 = __builtin_shufflevector(a, b, 2, 6, 3, 7);
    Float4 cd01 = __builtin_shufflevector(c, d, 0, 4, 1, 5);
    Float4 cd23 = __builtin_shufflevector(c, d, 2, 6, 3, 7);
    a = __builtin_shufflevector(ab01, cd01, 0, 1, 4, 5);
    b = __builtin_shufflevector(ab01, cd01, 2, 3, 6, 7);
    c = __builtin_shufflevector(ab23, cd23, 0, 1, 4, 5);
    d = __builtin_shufflevector(ab23, cd23, 2, 3, 6, 7);
}

} // namespace rb::lanes
