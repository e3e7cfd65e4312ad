#pragma once

#include "engine/scene/Layers.h"
#include "engine/slicing/Polygon2D.h"
#include "engine/slicing/PolylineCut.h"
#include "engine/slicing/SliceResult.h"
#include "engine/slicing/SliceSegment.h"
#include "engine/slicing/StripCut.h"

#include <vector>

namespace rb {

class Object;
class Slicable2D;
class Transform;

// Cuts slicable objects apart into new piece objects. An object counts as cut only when the cut
// leaves it in two or more parts of at least the minimum area; a cut that misses, ends inside, runs
// along an edge or has no length leaves it whole. Each piece is a copy of the cut object (every
// component with its fields, under the same parent, at the same place) whose polygon collider holds
// its part, drawn by a mesh with the source sprite's uvs. Call from the main thread, outside the
// physics step.
class SpriteSlicer {
public:
    struct Settings {
        // The cut object is deactivated at once and destroyed at the end of the frame.
        bool removeCutObject = true;
        // World units squared: smaller parts are dropped before the callbacks see them.
        double minPieceArea = 1.0;
        // World units: parts thinner than this on average (twice the area over the perimeter) are
        // slivers physics would weld away, and are dropped too.
        double minPieceThickness = 0.5;
    };
    static Settings& GetSettings();

    // Every enabled slicable on the layers of the mask; one result per object cut, in the order
    // the slicables were enabled.
    static std::vector<SliceResult> SliceAll(const SliceSegment& segment,
                                             unsigned layerMask = Layers::Mask(Layers::Default));
    static std::vector<SliceResult> CutAll(const StripCut& cut,
                                           unsigned layerMask = Layers::Mask(Layers::Default));
    static std::vector<SliceResult> CutAll(const PolylineCut& cut,
                                           unsigned layerMask = Layers::Mask(Layers::Default));
    // One object, whatever its layer; false when it was not cut.
    static bool Slice(Slicable2D& slicable, const SliceSegment& segment, SliceResult* result = nullptr);
    static bool Cut(Slicable2D& slicable, const PolylineCut& cut, SliceResult* result = nullptr);

    // The object's polygon collider as polygons in its local space (offset included), largest
    // first: the first is the outline. Empty without a polygon collider.
    static std::vector<Polygon2D> ColliderPolygons(const Object& object);
    // A local polygon mapped to world space through a transform.
    static Polygon2D ToWorld(const Polygon2D& polygon, const Transform& transform);
};

} // namespace rb
