#pragma once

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

// One bit per lane whose mask is all ones, lane 0 lowest.
inline unsigned Bits(I4 mask) {
#if defined(__SSE2__)
    return static_cast<unsigned>(_mm_movemask_ps(reinterpret_cast<__m128>(mask)));
#else
    return (mask[0] & 1u) | (mask[1] & 2u) | (mask[2] & 4u) | (mask[3] & 8u);
#endif
}

} // namespace lanes4
