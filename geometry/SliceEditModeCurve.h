#pragma once

#include "engine/scene/Component.h"

namespace rb {

// Authoring: pre-slices the scene's slicable sprites along the curve on the same object while a
// level is being built. The cut objects stay unless RemoveOriginals is set.
class SliceEditModeCurve : public Component {
public:
    bool RemoveOriginals = false;

    // A straight slice from the curve's start to its end.
    void SliceLine();
    // A cut along the curve's anchors; a curve of two anchors slices straight.
    void SlicePolyline();
};

} // namespace rb
