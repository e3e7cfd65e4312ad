#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

namespace rb {

class Object;

// The rectangle a UI object occupies inside its parent's rectangle. The anchors are shares of the
// parent rectangle (min and max corners); the pivot is a share of this rectangle and is where the
// object's transform sits. anchoredPosition is the pivot's offset from the anchor reference point,
// sizeDelta what the rectangle adds to the anchors' span. Lengths are canvas units.
//
// The transform's local x and y follow anchoredPosition: the UI pass writes them every frame, and a
// direct write to the transform's local position is taken over as the new anchoredPosition.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    // The object's RectTransform, added when it has none.
    static RectTransform& Of(Object& object);

    void SetAnchoredPosition(Vec2 value);
    void SetSizeDelta(Vec2 value);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 value);
    // Sets sizeDelta so the rectangle is `size` long along the axis with the anchors as they are.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors at the parent's top-left corner and places the rectangle `left` right of its left edge and
    // `top` below its top edge (what layout groups do to their children).
    void PlaceFromTopLeft(float left, float top, Vec2 size);

    // The rectangle in local space, around the pivot.
    Rect GetRect() const;
    Vec2 Size() const { return GetRect().Size(); }
    Vec3 LocalPosition() const;
    // Moves the pivot to a local position (z kept as given); anchoredPosition follows.
    void SetLocalPosition(const Vec3& local);
    // World corners: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vec3 corners[4]) const;
    // Axis-aligned world (screen pixel) bounds of the corners.
    Rect WorldRect() const;

    // The local point under a screen point, through the overlay view (looking along +z). False when the
    // rectangle is seen edge-on.
    bool ScreenPointToLocalPoint(Vec2 screen, Vec2& local) const;
    bool ContainsScreenPoint(Vec2 screen) const;

    // Writes the transform's local x and y from anchoredPosition (the UI pass calls this).
    void Sync();

    // The same three with the parent's rectangle given (its GetRect), for passes that know it already.
    Rect RectIn(const Rect& parentRect) const;
    void SyncIn(const Rect& parentRect);
    void PlaceFromTopLeftIn(const Rect& parentRect, float left, float top, Vec2 size);

private:
    Rect ParentRect() const;
    Vec2 AnchorReferenceIn(const Rect& parentRect) const;

    bool hasWritten = false;
    Vec2 written;
};

} // namespace rb
