#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/slicing/SliceResult.h"

namespace rb {

class Slicable2D;
class TextRenderer;

// The level script of "cut the shape into N equal parts": once the shape lies in N pieces or more,
// they are pushed apart and labelled with their share of the starting area, and two seconds later
// the level's arbiter completes the level when every share is within the tolerance of 100 / N, or
// fails it otherwise. Slice results below minSliceArea never become pieces.
class LevelSliceEqualParts : public Component {
public:
    Handle<Slicable2D> sliceObject;
    int piecesCount = 2;
    int percentTolerance = 7;
    Handle<TextRenderer> label; // the percentage label copied for each piece
    float minSliceArea = 1000;  // world units squared
    Color invalidColor{1, 0.5f, 0.5f, 1};

    // Bound to the slicer's report: checks the pieces at the end of the frame.
    void SliceWasMade();
    // The slice callback: drops polygons below minSliceArea; the slice goes on.
    bool OnEvent(SliceResult& slice);
    void CheckSlices();

    void Start() override;
    void LateUpdate() override;

private:
    friend void RegisterGeometryComponents();
    double AreaOf(const Object& piece) const;

    float _initialArea = 0;
    bool _finalCheck = false;
    bool _checkPending = false;
};

} // namespace rb
