#pragma once

#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/EventList.h"
#include "engine/slicing/PolylineCut.h"
#include "engine/slicing/SliceSegment.h"
#include "engine/slicing/StripCut.h"

namespace rb {

class Camera;
class LineRenderer;
class TrailRenderer;

// Turns swipes into cuts of every slicable object crossed: one slice per touch (with a preview
// line), or in trail mode a slice along the trail's chord (or its whole polyline) every 2 units of
// finger travel. Reports each straight slice or strip cut that cut something.
class UserControl_Slicer : public Component {
public:
    Handle<TrailRenderer> _sliceRenderer; // found among the children at start when unset
    bool complexSlice = false;
    bool oneSlicePerTouch = false;
    bool cutSlice = false;
    float cutSize = 1;
    Event<Vec2, Vec2> OnSlice;
    EventList OnSlice2;

    // One straight slice or strip cut from a to b; true when something was cut.
    bool LinearSliceOrCut(Vec2 a, Vec2 b);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend void RegisterGeometryComponents();
    void PointerDown(const Vec3& p);
    void PointerMove(const Vec3& p);
    void PointerUp(const Vec3& p);
    void LevelEnded();

    Vec2 _last;
    Handle<Camera> _mainCamera;
    Handle<LineRenderer> _line;
    Vec3 _startTouchPos;
    Vec3 _currentTouchPos;
    bool _touchInProgress = false;
    PolylineCut _complexCut;
    SliceSegment _pair;
    StripCut _cut;
    Subscription down, move, up, completed, failed;
};

} // namespace rb
