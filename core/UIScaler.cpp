/*
 * Chooses which reference side the canvas scaler follows from the screen's proportions.
 */
#include "core/UIScaler.h"

#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/ui/CanvasScaler.h"

namespace rb {

void UIScaler::Awake() { _canvasScaler = GetObject().GetComponent<CanvasScaler>(); }

void UIScaler::Start() {
    CanvasScaler* scaler = _canvasScaler.Get();
    if (!scaler) return;
    float ratio = static_cast<float>(Input::ScreenHeight()) / static_cast<float>(Input::ScreenWidth());
    // 1080 by 2400 gives 2.22 and follows the width; 1080 by 1920 gives 1.78.
    scaler->matchWidthOrHeight = ratio > 1.8f ? 0.0f : 1.0f;
}

} // namespace rb
