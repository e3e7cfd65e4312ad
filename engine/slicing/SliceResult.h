#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Mat4.h"
#include "engine/slicing/Polygon2D.h"

#include <vector>

namespace rb {

class Object;

// One object cut by a slice. The callbacks see it before the pieces exist and may erase
// polygons: an erased polygon never becomes a piece.
struct SliceResult {
    Handle<Object> original;
    // In the cut object's local space, the same frame as its collider paths.
    std::vector<Polygon2D> polygons;
    // The cut object's local-to-world matrix at the cut.
    Mat4 toWorld;
    // Filled once the pieces exist, one per polygon kept.
    std::vector<Handle<Object>> pieces;

    // The area of polygon i in world units squared.
    double WorldArea(size_t index) const { return polygons[index].Transformed(toWorld).Area(); }
};

} // namespace rb
