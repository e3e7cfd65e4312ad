/*
 * Scales a target relative to its size at the moment of the grab. One-finger mode is driven by
 * pointer events, which give a factor for each axis; two-finger mode is polled in Update and gives
 * one factor for both. The two paths meet in ScaleFor, which applies freezing, uniformity and
 * limits to the stored start scale, so repeated updates do not compound.
 */
#include "blocks/UserControl_ScaleObject.h"

#include "core/Game.h"
#include "core/QVLExtension.h"
#include "engine/input/DesktopGestures.h"
#include "engine/input/Input.h"
#include "engine/math/Vec2.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"

#include <algorithm>

namespace rb {

namespace {
// A grab level with the centre on an axis has no ratio there: that axis keeps its start scale.
float AxisFactor(float start, float centre, float now, float sensivity) {
    // The factor is the new distance from the centre over the old one: with the centre at 0, a
    // grab at 10 moved to 15 gives 1.5, or 2 with sensivity 2. Dragging past the centre to -5
    // gives -0.5, which mirrors the axis.
    float lever = start - centre;
    if (lever == 0) return 1;
    return (lever + (now - start) * sensivity) / lever;
}
} // namespace

Transform* UserControl_ScaleObject::Target() const {
    Object* target = targetObject.Get();
    return target ? &target->GetTransform() : nullptr;
}

void UserControl_ScaleObject::OnEnable() {
    if (Transform* target = Target()) _targetRenderer = target->GetObject().GetComponent<Renderer>();
    // The mode is read here for the subscriptions, so changing use2Fingers while enabled neither
    // adds nor drops them.
    if (use2Fingers) return;
    down = Game::PointerDownWorldPos.Subscribe([this](Vec3 p) { OnDown(p); });
    move = Game::PointerMoveWorldPos.Subscribe([this](Vec3 p) { OnMove(p); });
}

void UserControl_ScaleObject::OnDisable() {
    down.Reset();
    move.Reset();
    _scaling = false;
    _scaleTouch = false;
}

void UserControl_ScaleObject::OnDown(const Vec3& p) {
    Transform* target = Target();
    if (!target) return;
    bool grabbed = false;
    if (Renderer* renderer = _targetRenderer.Get()) {
        Bounds bounds = renderer->GetBounds();
        bounds.extents = bounds.extents * touchPadding;
        grabbed = QVLExtension::ContainsPoint2D(bounds, p);
    }
    // The radius is a second chance for a target without a renderer, or one whose padded bounds
    // the press missed.
    if (!grabbed) grabbed = Vec2::Distance(target->Position().XY(), p.XY()) <= touchRadius;
    _scaleTouch = grabbed;
    _startTouchPos = p;
    _startScale = target->LocalScale();
}

void UserControl_ScaleObject::OnMove(const Vec3& p) {
    Transform* target = Target();
    if (!_scaleTouch || !target) return;
    Vec3 centre = target->Position();
    target->SetLocalScale(ScaleFor(AxisFactor(_startTouchPos.x, centre.x, p.x, sensivity),
                                   AxisFactor(_startTouchPos.y, centre.y, p.y, sensivity)));
}

void UserControl_ScaleObject::Update() {
    if (use2Fingers) UpdatePinch();
}

void UserControl_ScaleObject::UpdatePinch() {
    Transform* target = Target();
    if (!target) return;
    float spread = 0;
    Vec2 emulated;
    if (Input::TouchCount() == 2)
        spread = Vec2::Distance(Input::GetTouch(0).position, Input::GetTouch(1).position);
    else if (DesktopGestures::TwoFingerVector(emulated))
        spread = emulated.Length();
    else {
        // Dropping the pinch here makes the next one measure its own start distance and scale.
        _scaling = false;
        return;
    }
    // The first frame of a pinch only records the reference: fingers that start 200 pixels apart
    // and spread to 300 then give a factor of 1.5.
    if (!_scaling) {
        _startTouchDist = spread;
        _startScale = target->LocalScale();
        _scaling = true;
        return;
    }
    if (_startTouchDist <= 0) return; // fingers started on one spot: no ratio to scale by
    float factor = spread / _startTouchDist;
    target->SetLocalScale(ScaleFor(factor, factor));
}

Vec3 UserControl_ScaleObject::ScaleFor(float fx, float fy) const {
    float x = freezeXScale ? _startScale.x : _startScale.x * fx;
    float y = freezeYScale ? _startScale.y : _startScale.y * fy;
    if (uniformScale) {
        // A frozen axis does not drive the shared scale but follows the other one. With neither
        // frozen the larger wins: 1.5 and 1.2 both become 1.5. The limits come afterwards and per
        // axis, so unequal bounds can still separate x and y.
        float both = freezeXScale ? y : freezeYScale ? x : std::max(x, y);
        x = y = both;
    }
    // min then max, never std::clamp: a scene may give a lower bound above the upper one.
    return {std::min(std::max(x, minScale.x), maxScale.x), std::min(std::max(y, minScale.y), maxScale.y),
            _startScale.z};
}

} // namespace rb
