/*
 * Stores edges by ordered vertex indices, so both directions of an edge hash alike.
 */
#include "geometry/MeshEdge.h"

#include <algorithm>

namespace rb {

MeshEdge::MeshEdge(int a, int b, int t1)
    : ai(std::min(a, b)), bi(std::max(a, b)), hash(GetHash(a, b)), tri1(t1) {}

int64_t MeshEdge::GetHash(int val1, int val2) {
    const int64_t lo = std::min(val1, val2), hi = std::max(val1, val2);
    // With 0 <= lo <= hi the sum stays below (hi + 1) squared, so ranges for different hi never
    // overlap.
    return lo + hi * hi;
}

} // namespace rb
