/*
 * Shows a promotion video over a world position, with a number of skipped calls between showings.
 * Init must come first, as it records the resting position and the canvas. Show can succeed only
 * after doNotShow is cleared from outside, and ResetToDefaults sets it again and restores the
 * position. Show either counts a skip and hides the object, or moves it, starts the promotion and
 * restarts the count.
 */
#include "core/OrvanneCrossPromo.h"

#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/vantrel/Vantrel.h"
#include "engine/video/VideoPlayer.h"

namespace rb {

void OrvanneCrossPromo::Init() {
    instance = this;
    _defaultPos = GetTransform().Position();
    _canvas = GetObject().GetComponentInParent<Canvas>(true);
    doNotShow = true;
    showPos = _defaultPos;
}

void OrvanneCrossPromo::OnDestroy() {
    // A newer instance may have taken the slot and must then stay registered.
    if (instance.Get() == this) instance.Reset();
}

void OrvanneCrossPromo::ResetToDefaults() {
    doNotShow = true;
    showPos = _defaultPos;
}

void OrvanneCrossPromo::Show() {
    const VantrelGameConfig& remote = Vantrel::Instance().GameConfig();
    // With an interval of 3 the count must reach 2, so two calls are skipped and the third shows.
    bool shows = !doNotShow && _skipped >= remote.cross_promo_inteval - 1 && remote.cross_promo != 0;
    if (!shows) {
        ++_skipped;
        GetObject().SetActive(false);
        return;
    }
    if (Canvas* canvas = _canvas.Get()) GetTransform().SetPosition(worldToUISpace(*canvas, showPos));
    VideoPlayer* video = promoVideo.Get();
    // Wipes any frame left from an earlier video before the promotion starts.
    if (video) ClearOutRenderTexture(video->targetTexture);
    Vantrel::Instance().CrossPromoShow();
    GetObject().SetActive(video && video->IsPlaying());
    _skipped = 0;
}

void OrvanneCrossPromo::Hide() { GetObject().SetActive(false); }

void OrvanneCrossPromo::OnPromoClick() { Vantrel::Instance().CrossPromoClick(); }

Vec3 OrvanneCrossPromo::worldToUISpace(const Canvas& parentCanvas, const Vec3& worldPos) {
    Camera* camera = Camera::Main();
    // Without a main camera the world x and y serve as screen coordinates.
    Vec2 screen = camera ? camera->WorldToScreenPoint(worldPos).XY() : worldPos.XY();
    Object& canvasObject = parentCanvas.GetObject();
    Vec2 local;
    RectTransform::Of(canvasObject).ScreenPointToLocalPoint(screen, local);
    return canvasObject.GetTransform().TransformPoint({local.x, local.y, 0});
}

void OrvanneCrossPromo::ClearOutRenderTexture(const std::shared_ptr<RenderTexture>& renderTexture) {
    if (!renderTexture) return;
    std::shared_ptr<RenderTexture> previous = Render::RenderTarget();
    Render::SetRenderTarget(renderTexture);
    Render::ClearRenderTarget(true, true, Color::Clear());
    Render::SetRenderTarget(previous);
}

} // namespace rb
