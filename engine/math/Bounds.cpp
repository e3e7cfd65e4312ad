/*
 * Grows a box by going to corners, widening them per axis, and converting back to centre and
 * half-size.
 */
#include "engine/math/Bounds.h"

#include <algorithm>

namespace rb {

void Bounds::Encapsulate(const Vec3& p) {
    Vec3 lo = Min(), hi = Max();
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    *this = FromMinMax(lo, hi);
}

} // namespace rb
