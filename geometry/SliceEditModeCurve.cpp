#include "geometry/SliceEditModeCurve.h"

#include "engine/anim/BezierSpline.h"
#include "engine/scene/Object.h"
#include "engine/slicing/Slicable2D.h"
#include "engine/slicing/SpriteSlicer.h"

#include <functional>
#include <vector>

namespace rb {

namespace {

// Runs the cut on every slicable of the scene as it stands now (pieces made on the way are not cut
// again), with the slicer's own removal of cut objects off for the run.
void CutEach(const Scene* scene, bool removeOriginals, const std::function<bool(Slicable2D&)>& cut) {
    std::vector<Handle<Slicable2D>> slicables;
    for (const Handle<Slicable2D>& h : Slicable2D::Enabled())
        if (const Slicable2D* s = h.Get(); s && s->GetObject().GetScene() == scene) slicables.push_back(h);
    SpriteSlicer::Settings& settings = SpriteSlicer::GetSettings();
    const bool removeCutObject = settings.removeCutObject;
    settings.removeCutObject = false;
    for (const Handle<Slicable2D>& h : slicables) {
        Slicable2D* slicable = h.Get();
        if (!slicable) continue;
        slicable->GetLook(); // the look the pieces copy, taken before the cut
        if (cut(*slicable) && removeOriginals) Object::Destroy(&slicable->GetObject());
    }
    settings.removeCutObject = removeCutObject;
}

} // namespace

void SliceEditModeCurve::SliceLine() {
    const BezierSpline* curve = GetComponent<BezierSpline>();
    if (!curve) return;
    const SliceSegment segment{curve->GetPointAt(0).XY(), curve->GetPointAt(1).XY()};
    CutEach(GetObject().GetScene(), RemoveOriginals,
            [&](Slicable2D& slicable) { return SpriteSlicer::Slice(slicable, segment); });
}

void SliceEditModeCurve::SlicePolyline() {
    const BezierSpline* curve = GetComponent<BezierSpline>();
    if (!curve) return;
    if (curve->AnchorCount() == 2) {
        SliceLine();
        return;
    }
    PolylineCut cut;
    for (int i = 0; i < curve->AnchorCount(); ++i)
        cut.points.push_back(curve->GetAnchor(i).XY());
    CutEach(GetObject().GetScene(), RemoveOriginals,
            [&](Slicable2D& slicable) { return SpriteSlicer::Cut(slicable, cut); });
}

} // namespace rb
