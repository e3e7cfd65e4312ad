#pragma once

#include "engine/math/Vec2.h"

#include <vector>

namespace rb {

// Turns polygon paths into convex counter-clockwise pieces of at most maxPoints (3..8) points
// covering the union of the paths under the non-zero rule: a path inside another and wound the
// other way is a hole; a stroke crossing itself stays filled. Duplicate points, spikes, slivers
// and self-intersections are cleaned away; what cannot be an area gives no piece, never an error.
// Units are the caller's; points are snapped to 1/1024 of a unit, and points that are not finite or
// lie more than a million units out are dropped.
std::vector<std::vector<Vec2>> DecomposePolygonPaths(const std::vector<std::vector<Vec2>>& paths,
                                                     int maxPoints = 8);

} // namespace rb
