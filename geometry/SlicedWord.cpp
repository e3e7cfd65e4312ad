/*
 * Connects a piece to its target and to the slicing callbacks: enabling registers it, disabling
 * removes it, and Start adds the filter that discards small polygons.
 */
#include "geometry/SlicedWord.h"

#include "engine/scene/Object.h"
#include "engine/slicing/Slicable2D.h"
#include "geometry/SlicersTarget.h"

#include <algorithm>

namespace rb {

bool SlicedWord::OnSlice(SliceResult& slice) {
    // Areas are compared on screen, so a scaled word keeps the same minimum.
    for (size_t i = slice.polygons.size(); i-- > 0;)
        if (slice.WorldArea(i) < minSliceArea)
            slice.polygons.erase(slice.polygons.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
}

void SlicedWord::OnEnable() {
    if (SlicersTarget* t = target.Get()) t->AddSlice(this);
}

void SlicedWord::Start() {
    if (auto* slicable = GetObject().GetComponent<Slicable2D>())
        slicable->AddSliceCallback(*this, [this](SliceResult& slice) { return OnSlice(slice); });
    // Covers a target that was not yet set in OnEnable; AddSlice ignores a piece it already holds.
    if (SlicersTarget* t = target.Get()) t->AddSlice(this);
}

void SlicedWord::OnDisable() {
    if (SlicersTarget* t = target.Get()) t->RemoveSlice(this);
}

} // namespace rb
