#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Four-lane float and int vectors through the compiler's vector extensions, so one source serves
// SSE2 and NEON. Lane arithmetic is plain IEEE single precision, the same as the scalar code.
namespace lanes4 {

using F4 = float __attribute__((vector_size(16)));
using I4 = int32_t __attribute__((vector_size(16)));

inline F4 Splat(float v) { return F4{v, v, v, v}; }
inline I4 Splat(int32_t v) { return I4{v, v, v, v}; }

inline F4 Load(const float* p) {
    F4 v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}

inline I4 Load(const int32_t* p) {
    I4 v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}

inline void Store(float* p, F4 v) { std::memcpy(p, &v, sizeof(v)); }

// An (x, y) pair in the two low lanes; the high lanes are zero.
inline F4 Load2(const float* p) {
#if defined(__SSE2__)
    double bits;
    std::memcpy(&bits, p, sizeof(bits));
    return reinterpret_cast<F4>(_mm_set_sd(bits));
#else
    return F4{p[0], p[1], 0, 0};
#endif
}

inline void Store2(float* p, F4 v) {
#if defined(__SSE2__)
    const double bits = _mm_cvtsd_f64(reinterpret_cast<__m128d>(v));
    std::memcpy(p, &bits, sizeof(bits));
#else
    p[0] = v[0];
    p[1] = v[1];
#endif
}

// Lane by lane: `ifTrue` where the mask is all ones, `ifFalse` where it is zero.
inline F4 Select(I4 mask, F4 ifTrue, F4 ifFalse) {
    return reinterpret_cast<F4>((reinterpret_cast<I4>(ifTrue) & mask) |
                                (reinterpret_cast<I4>(ifFalse) & ~mask));
}

// Correctly rounded in every lane, as std::sqrt is.
inline F4 Sqrt(F4 v) {
#if defined(__SSE2__)
    return reinterpret_cast<F4>(_mm_sqrt_ps(reinterpret_cast<__m128>(v)));
#else
    return F4{std::sqrt(v[0]), std::sqrt(v[1]), std::sqrt(v[2]), std::sqrt(v[3])};
#endif
}

// Lanes 0 and 1 of `a` and of `b` alternating: a0 b0 a1 b1; and the high halves: a2 b2 a3 b3.
inline F4 InterleaveLow(F4 a, F4 b) { return __builtin_shufflevector(a, b, 0, 4, 1, 5); }
inline F4 InterleaveHigh(F4 a, F4 b) { return __builtin_shufflevector(a, b, 2, 6, 3, 7); }
// Lanes 0 and 2 of `a` then of `b`: a0 a2 b0 b2; and lanes 1 and 3: a1 a3 b1 b3.
inline F4 EvenLanes(F4 a, F4 b) { return __builtin_shufflevector(a, b, 0, 2, 4, 6); }
inline F4 OddLanes(F4 a, F4 b) { return __builtin_shufflevector(a, b, 1, 3, 5, 7); }
// The low halves of `a` and of `b`: a0 a1 b0 b1; and the high halves: a2 a3 b2 b3.
inline F4 JoinLow(F4 a, F4 b) { return __builtin_shufflevector(a, b, 0, 1, 4, 5); }
inline F4 JoinHigh(F4 a, F4 b) { return __builtin_shufflevector(a, b, 2, 3, 6, 7); }

// One bit per lane whose mask is all ones, lane 0 lowest.
inline unsigned Bits(I4 mask) {
#if defined(__SSE2__)
    return static_cast<unsigned>(_mm_movemask_ps(reinterpret_cast<__m128>(mask)));
#else
    return (mask[0] & 1u) | (mask[1] & 2u) | (mask[2] & 4u) | (mask[3] & 8u);
#endif
}

} // namespace lanes4
