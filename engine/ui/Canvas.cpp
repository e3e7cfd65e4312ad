/*
 * Registers root canvases with the UI service and converts between world units and canvas units.
 * FitToScreen writes scale and placement into the transform. The point conversions read that
 * transform, so they reflect the last fit rather than a screen size changed since.
 */
#include "engine/ui/Canvas.h"

#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"

namespace rb {

void Canvas::OnEnable() {
    if (IsRootCanvas()) Ui::Instance().AddCanvas(this);
}

void Canvas::OnDisable() {
    // There is no root check here because the canvas may have been reparented since OnEnable.
    if (Ui* ui = Ui::TryInstance()) ui->RemoveCanvas(this);
}

bool Canvas::IsRootCanvas() const {
    Object* parent = GetObject().Parent();
    return !parent || !parent->GetComponentInParent<Canvas>(true);
}

float Canvas::ScaleFactor() const {
    const auto* scaler = GetComponent<CanvasScaler>();
    float scale = scaler ? scaler->ScaleFactor(Input::ScreenWidth(), Input::ScreenHeight()) : 1.0f;
    // FitToScreen divides by this value, so zero, negative and NaN scales all become 1.
    return scale > 0 ? scale : 1.0f;
}

void Canvas::FitToScreen() {
    float scale = ScaleFactor();
    float width = static_cast<float>(Input::ScreenWidth());
    float height = static_cast<float>(Input::ScreenHeight());
    RectTransform& rect = RectTransform::Of(GetObject());
    Transform& transform = GetTransform();
    transform.SetLocalRotation({});
    transform.SetLocalScale({scale, scale, 1});
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.pivot = {0.5f, 0.5f};
    // On a 1600 by 1200 screen at scale 2 the rectangle is 800 by 600 units, which the local scale
    // brings back to the full screen.
    rect.sizeDelta = {width / scale, height / scale};
    rect.SetLocalPosition({width * 0.5f, height * 0.5f, 0});
}

Vec2 Canvas::WorldToCanvasPoint(const Vec3& world) const {
    return GetTransform().InverseTransformPoint(world).XY();
}

Vec3 Canvas::CanvasToWorldPoint(Vec2 canvas) const {
    return GetTransform().TransformPoint({canvas.x, canvas.y, 0});
}

} // namespace rb
