/*
 * Turns anchors, pivot, size and offset into a rectangle and into the transform's local x and y.
 * Rectangles are worked out on demand from the parent's, so a resized parent shows in its
 * children's GetRect at once, while their transforms follow only on a sync. The setters store
 * their fields and then sync. SyncIn compares the transform with the position last written, which
 * is how a direct move is noticed. World and screen queries go through the transform and so
 * reflect its last written position.
 */
#include "engine/ui/RectTransform.h"

#include "engine/math/Mat4.h"
#include "engine/scene/Object.h"

#include <algorithm>
#include <cmath>

namespace rb {

RectTransform& RectTransform::Of(Object& object) {
    if (auto* rect = object.GetComponent<RectTransform>()) return *rect;
    return *object.AddComponent<RectTransform>();
}

void RectTransform::SetAnchoredPosition(Vec2 value) {
    anchoredPosition = value;
    Sync();
}

void RectTransform::SetSizeDelta(Vec2 value) {
    sizeDelta = value;
    Sync();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
    Sync();
}

void RectTransform::SetPivot(Vec2 value) {
    pivot = value;
    Sync();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    // sizeDelta is only what is added to the anchors' span: with anchors 0 and 1 in a parent 300
    // wide, a size of 200 stores 200 - 300 = -100.
    Rect parent = ParentRect();
    if (axis == Axis::Horizontal)
        sizeDelta.x = size - parent.width * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = size - parent.height * (anchorMax.y - anchorMin.y);
    Sync();
}

void RectTransform::PlaceFromTopLeft(float left, float top, Vec2 size) {
    PlaceFromTopLeftIn(ParentRect(), left, top, size);
}

void RectTransform::PlaceFromTopLeftIn(const Rect& parentRect, float left, float top, Vec2 size) {
    anchorMin = anchorMax = {0, 1};
    sizeDelta = size;
    // Offset of the pivot from the corner, negative in y because y grows upwards. Left 10, top 20,
    // size 100 by 40 and a centred pivot give (60, -40).
    anchoredPosition = {left + size.x * pivot.x, -(top + size.y * (1 - pivot.y))};
    SyncIn(parentRect);
}

// GetRect on the parent asks for its own parent's rectangle in turn, so the cost grows with depth.
// The chain ends at an object whose parent has no RectTransform, which measures against a default
// Rect.
Rect RectTransform::ParentRect() const {
    Object* parent = GetObject().Parent();
    if (parent)
        if (const auto* rect = parent->GetComponent<RectTransform>()) return rect->GetRect();
    return {};
}

Vec2 RectTransform::AnchorReferenceIn(const Rect& parentRect) const {
    // The pivot picks a point between the anchors: anchors 0 and 1 with pivot 0.5 refer to the
    // middle of the parent.
    Vec2 anchor{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
                anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
    return {parentRect.x + parentRect.width * anchor.x, parentRect.y + parentRect.height * anchor.y};
}

Rect RectTransform::RectIn(const Rect& parentRect) const {
    Vec2 size{parentRect.width * (anchorMax.x - anchorMin.x) + sizeDelta.x,
              parentRect.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    // The pivot is the origin of local space, so a width of 100 with pivot 0.5 runs from -50 to
    // 50.
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::GetRect() const { return RectIn(ParentRect()); }

Vec3 RectTransform::LocalPosition() const {
    Vec2 p = AnchorReferenceIn(ParentRect()) + anchoredPosition;
    return {p.x, p.y, GetTransform().LocalPosition().z};
}

void RectTransform::SetLocalPosition(const Vec3& local) {
    anchoredPosition = local.XY() - AnchorReferenceIn(ParentRect());
    GetTransform().SetLocalPosition(local);
    // Recording the position keeps the next SyncIn from taking this write for an outside move.
    written = local.XY();
    hasWritten = true;
}

void RectTransform::Sync() { SyncIn(ParentRect()); }

void RectTransform::SyncIn(const Rect& parentRect) {
    Transform& transform = GetTransform();
    Vec3 local = transform.LocalPosition();
    Vec2 reference = AnchorReferenceIn(parentRect);
    // Someone moved the transform itself since the last write: that position wins.
    if (hasWritten && local.XY() != written) anchoredPosition = local.XY() - reference;
    Vec2 p = reference + anchoredPosition;
    transform.SetLocalPosition({p.x, p.y, local.z});
    written = p;
    hasWritten = true;
}

void RectTransform::GetWorldCorners(Vec3 corners[4]) const {
    Rect r = GetRect();
    // One walk up the hierarchy for all four corners.
    Mat4 toWorld = GetTransform().LocalToWorldMatrix();
    corners[0] = toWorld.MultiplyPoint({r.x, r.y, 0});
    corners[1] = toWorld.MultiplyPoint({r.x, r.y + r.height, 0});
    corners[2] = toWorld.MultiplyPoint({r.x + r.width, r.y + r.height, 0});
    corners[3] = toWorld.MultiplyPoint({r.x + r.width, r.y, 0});
}

Rect RectTransform::WorldRect() const {
    Vec3 c[4];
    GetWorldCorners(c);
    // For a rotated rectangle this is the box around it, which is larger than the rectangle
    // itself.
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, c[i].x);
        maxX = std::max(maxX, c[i].x);
        minY = std::min(minY, c[i].y);
        maxY = std::max(maxY, c[i].y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool RectTransform::ScreenPointToLocalPoint(Vec2 screen, Vec2& local) const {
    const Transform& t = GetTransform();
    // The view ray through the pixel runs along +z; meet it with the rectangle's plane.
    Vec3 normal = t.Forward();
    // Seen edge-on, the plane runs along the ray and the division by normal.z below would blow up.
    if (std::fabs(normal.z) < 1e-6f) return false;
    Vec3 origin = t.Position();
    // Solves normal · (point - origin) = 0 for z. An unrotated rectangle has normal (0, 0, 1),
    // which leaves z at origin.z.
    float z = origin.z - (normal.x * (screen.x - origin.x) + normal.y * (screen.y - origin.y)) / normal.z;
    local = t.InverseTransformPoint({screen.x, screen.y, z}).XY();
    return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    Vec2 local;
    return ScreenPointToLocalPoint(screen, local) && GetRect().Contains(local);
}

} // namespace rb
