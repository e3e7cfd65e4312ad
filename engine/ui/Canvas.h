#pragma once

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

namespace rb {

class RectTransform;

// A screen-space overlay drawn over the world. Its world units are screen pixels (origin bottom
// left, y up): the UI pass centres it on the screen and scales it by its CanvasScaler, so inside it
// lengths are canvas units. A canvas object is a root object. Canvases draw in ascending sortOrder, then in
// the order they were enabled; the graphics of one canvas draw in hierarchy order, children over their
// parents. A canvas under another canvas is part of that one.
class Canvas : public Component {
public:
    int sortOrder = 0;

    void OnEnable() override;
    void OnDisable() override;

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // Sizes and places the canvas for the current screen (the UI pass calls this).
    void FitToScreen();
    bool IsRootCanvas() const;

    // Canvas-local point (canvas units, origin at the centre) of a world point or a screen point.
    Vec2 WorldToCanvasPoint(const Vec3& world) const;
    Vec2 ScreenToCanvasPoint(Vec2 screen) const { return WorldToCanvasPoint({screen.x, screen.y, 0}); }
    Vec3 CanvasToWorldPoint(Vec2 canvas) const;
};

} // namespace rb
