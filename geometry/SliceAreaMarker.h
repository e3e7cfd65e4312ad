#pragma once

#include "core/ObjectWithCompleteState.h"

namespace rb {

// Holds once the slicable pieces under it have lost all but completePercent of their starting
// area. Every piece's local polygon is measured through this marker's transform, so the share does
// not change as pieces move or turn; pieces that have left (destroyed or inactive) count nothing,
// and the marker checks again whenever the number of pieces changes.
class SliceAreaMarker : public ObjectWithCompleteState {
public:
    int completePercent = 5;

    bool IsCompleted() const override { return _completed; }
    // Measures the pieces again and sets the flag; the first check stores the starting area.
    void Check();

    void Start() override;
    void Update() override;

private:
    friend void RegisterGeometryComponents();
    bool _completed = false;
    double _initialArea = -1;
    int _pieceCount = -1;
};

} // namespace rb
