#pragma once

#include "engine/scene/Component.h"
#include "engine/slicing/SliceResult.h"

namespace rb {

class SlicersTarget;

// A slicable piece of a word: drops slice results too small to keep and registers every piece
// with its target while enabled.
class SlicedWord : public Component {
public:
    Handle<SlicersTarget> target;
    float minSliceArea = 100; // world units squared

    // The slice callback: removes the polygons below minSliceArea; the slice goes on.
    bool OnSlice(SliceResult& slice);

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
};

} // namespace rb
