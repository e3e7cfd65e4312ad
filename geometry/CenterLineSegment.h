#pragma once

namespace rb {

// A link between two centre-line points, by their index in the point list.
struct CenterLineSegment {
    int a = 0;
    int b = 0;
};

} // namespace rb
