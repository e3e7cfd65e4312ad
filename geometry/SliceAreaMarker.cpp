#include "geometry/SliceAreaMarker.h"

#include "engine/scene/Object.h"
#include "engine/slicing/Slicable2D.h"
#include "engine/slicing/SpriteSlicer.h"

namespace rb {

void SliceAreaMarker::Start() { Check(); }

void SliceAreaMarker::Update() {
    // Pieces removed without a slice (a kill zone) would otherwise leave the sum stale.
    if (static_cast<int>(GetObject().GetComponentsInChildren<Slicable2D>().size()) != _pieceCount) Check();
}

void SliceAreaMarker::Check() {
    double sum = 0;
    const Mat4 toWorld = GetTransform().LocalToWorldMatrix();
    const std::vector<Slicable2D*> pieces = GetObject().GetComponentsInChildren<Slicable2D>();
    _pieceCount = static_cast<int>(pieces.size());
    for (const Slicable2D* slicable : pieces) {
        const std::vector<Polygon2D> polygons = SpriteSlicer::ColliderPolygons(slicable->GetObject());
        if (!polygons.empty()) sum += polygons[0].Transformed(toWorld).Area();
    }
    if (_initialArea < 0) _initialArea = sum;
    // Real division: an integer share would be 0 and the marker would never hold.
    _completed = sum < _initialArea * (static_cast<double>(completePercent) / 100.0);
}

} // namespace rb
