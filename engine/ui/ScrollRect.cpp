/*
 * Moves a content rectangle within a view, in answer to pointer events and, after release, by
 * itself in LateUpdate. BeginDrag notes where the pointer and the content are, and every Drag is
 * computed from those two points, so rounding does not build up. CalculateOffset judges the edges
 * for all paths: Clamped applies its correction in full, while Elastic softens it during a drag
 * and springs back by it afterwards. LateUpdate also measures the content's speed during a drag,
 * and that speed drives the coasting.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace rb {

namespace {
// A drag past an edge moves the content less and less: it never gets further than one view.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    // With a view of 100, an overstretch of 100 gives (1 - 1 / 1.55) * 100, about 35.5. The sign
    // follows overStretch.
    return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize *
           (overStretch < 0 ? -1.0f : 1.0f);
}

// Critically damped spring towards target, settling in about smoothTime seconds.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // The floor keeps omega finite when the time given is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x) without calling it: x = 1 gives 1 / 2.715, about 0.368. It stays
    // between 0 and 1 for positive x, so a long frame does not make the spring unstable.
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    return target + (change + temp) * decay;
}

float& Along(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
} // namespace

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* view = viewport.Get()) return view;
    return GetComponent<RectTransform>();
}

Rect ScrollRect::ContentBounds(const RectTransform& view, const RectTransform& body) const {
    Vec3 corners[4];
    body.GetWorldCorners(corners);
    const Transform& viewTransform = view.GetTransform();
    // Corners pass through world space because the content may be scaled or rotated relative to
    // the view. Any of the four can then be the extreme one.
    Vec2 lo = viewTransform.InverseTransformPoint(corners[0]).XY(), hi = lo;
    for (int i = 1; i < 4; ++i) {
        Vec2 p = viewTransform.InverseTransformPoint(corners[i]).XY();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    Rect viewRect = view.GetRect();
    // Content smaller than the view counts as view-sized, grown about its pivot.
    Vec2 excess = viewRect.Size() - (hi - lo);
    if (excess.x > 0) {
        lo.x -= excess.x * body.pivot.x;
        hi.x += excess.x * (1 - body.pivot.x);
    }
    if (excess.y > 0) {
        // An excess of 60 with pivot.y 1 lowers the bottom by 60 and leaves the top alone, so
        // short content rests against the top.
        lo.y -= excess.y * body.pivot.y;
        hi.y += excess.y * (1 - body.pivot.y);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    const RectTransform* view = Viewport();
    const RectTransform* body = content.Get();
    if (movementType == MovementType::Unrestricted || !view || !body) return {};
    Rect bounds = ContentBounds(*view, *body);
    Rect viewRect = view->GetRect();
    Vec2 lo = bounds.Min() + delta, hi = bounds.Max() + delta;
    Vec2 offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        float viewLo = axis == 0 ? viewRect.x : viewRect.y,
              viewHi = axis == 0 ? viewRect.Max().x : viewRect.Max().y;
        // The bounds are at least as large as the view, so a gap can open at one end only. With a
        // view of 0..100 and content at 10..210, the offset is -10.
        if (Along(lo, axis) > viewLo)
            Along(offset, axis) = viewLo - Along(lo, axis);
        else if (Along(hi, axis) < viewHi)
            Along(offset, axis) = viewHi - Along(hi, axis);
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vec2 position) {
    RectTransform* body = content.Get();
    if (!body) return;
    Vec2 current = body->anchoredPosition;
    // A locked axis keeps its present coordinate whatever the caller worked out for it.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (!(position == current)) body->SetAnchoredPosition(position);
}

bool ScrollRect::HandlesPointerEvent(PointerEventKind kind) const {
    return kind == PointerEventKind::InitializeDrag || kind == PointerEventKind::BeginDrag ||
           kind == PointerEventKind::Drag || kind == PointerEventKind::EndDrag ||
           kind == PointerEventKind::Scroll;
}

void ScrollRect::OnPointerEvent(PointerEventKind kind, const PointerEventData& data) {
    RectTransform* view = Viewport();
    RectTransform* body = content.Get();
    if (!view || !body) return;
    switch (kind) {
    case PointerEventKind::InitializeDrag:
        velocity = {};
        break;
    case PointerEventKind::BeginDrag:
        // Edge-on, no local point exists; dragging is not set here, and Drag events are ignored
        // while it is false.
        if (!view->ScreenPointToLocalPoint(data.position, pointerStart)) return;
        contentStart = body->anchoredPosition;
        dragging = true;
        break;
    case PointerEventKind::Drag: {
        Vec2 local;
        if (!dragging || !view->ScreenPointToLocalPoint(data.position, local)) return;
        Vec2 position = contentStart + (local - pointerStart);
        // CalculateOffset expects a displacement from where the content is now, not a position,
        // hence the subtraction.
        Vec2 offset = CalculateOffset(position - body->anchoredPosition);
        position += offset;
        if (movementType == MovementType::Elastic) {
            Vec2 viewSize = view->Size();
            // The content has just been put back on the edge; this lets it out again by the damped
            // amount. In a view of 100, an offset of -100 leaves it about 35.5 past the edge.
            if (offset.x != 0) position.x -= RubberDelta(offset.x, viewSize.x);
            if (offset.y != 0) position.y -= RubberDelta(offset.y, viewSize.y);
        }
        SetContentPosition(position);
        break;
    }
    case PointerEventKind::EndDrag:
        // velocity is kept, because LateUpdate coasts with it from now on.
        dragging = false;
        break;
    case PointerEventKind::Scroll: {
        Vec2 position = body->anchoredPosition + data.scrollDelta * scrollSensitivity;
        // An elastic view may be scrolled past its edge here; the spring in LateUpdate brings it
        // back.
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - body->anchoredPosition);
        SetContentPosition(position);
        break;
    }
    default:
        break;
    }
}

void ScrollRect::LateUpdate() {
    RectTransform* body = content.Get();
    float dt = Time::DeltaTime();
    // The speed measurement below divides by dt, so a frame without elapsed time changes nothing.
    if (!body || dt <= 0) return;
    Vec2 offset = CalculateOffset({});
    if (!dragging && (!(offset == Vec2{}) || !(velocity == Vec2{}))) {
        Vec2 position = body->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = Along(velocity, axis);
            // Outside an edge the spring takes over from coasting on that axis, whether or not
            // inertia is on. It starts from the current speed, so the motion carries on smoothly.
            if (movementType == MovementType::Elastic && Along(offset, axis) != 0) {
                float& p = Along(position, axis);
                p = SmoothDamp(p, p + Along(offset, axis), speed, elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
            } else if (inertia) {
                // The power of dt makes the slowdown independent of frame rate: at 0.135, a speed
                // of 1000 falls to 135 after one second, at 30 or 60 frames alike.
                speed *= std::pow(decelerationRate, dt);
                // The decay alone would never reach zero, so less than one unit per second counts
                // as rest.
                if (std::fabs(speed) < 1) speed = 0;
                Along(position, axis) += speed * dt;
            } else {
                speed = 0;
            }
        }
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - body->anchoredPosition);
        SetContentPosition(position);
    }
    if (dragging && inertia) {
        // Uses the distance the content really moved, with damping and clamping included, not the
        // finger's.
        Vec2 measured = (body->anchoredPosition - previousPosition) / dt;
        // Blending evens out jumpy frames: at dt 0.02 the velocity moves a fifth of the way to the
        // new measurement. The cap stops a long frame from overshooting it.
        velocity = Vec2::Lerp(velocity, measured, std::min(1.0f, dt * 10));
    }
    // Updated outside drags too, so the first measurement of a drag does not span the time before
    // it.
    previousPosition = body->anchoredPosition;
}

void ScrollRect::OnDisable() {
    // Pointer events go to enabled components only, so EndDrag may not arrive; without this reset
    // the drag would still be on after re-enabling.
    dragging = false;
    velocity = {};
}

} // namespace rb
