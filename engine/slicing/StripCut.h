#pragma once

#include "engine/slicing/SliceSegment.h"

namespace rb {

// A strip of `size` world units centred on the segment, removed by the cut.
struct StripCut {
    SliceSegment segment;
    float size = 1.0f;
};

} // namespace rb
