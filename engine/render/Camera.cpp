/*
 * Computes an orthographic camera's rectangle, matrices and point conversions, and runs its chain
 * of image effects. The conversions all start from PixelRect, which follows the target texture or
 * else the screen size held by Input, so results change with either. Enabling adds the camera to
 * Render's list, which Main searches, and disabling removes it. Effects live in a list that may
 * change while ApplyImageEffects walks it, so removal then only marks an entry.
 */
#include "engine/render/Camera.h"

#include "engine/core/Handle.h"
#include "engine/input/Input.h"
#include "engine/render/Render.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Object.h"

#include <algorithm>

namespace rb {

Camera* Camera::Main() {
    Camera* first = nullptr;
    for (Camera* c : Render::Instance().Cameras()) {
        if (c->GetObject().Tag() == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

Camera* Camera::Current() { return Render::Instance().CurrentCamera(); }

// Truncated to whole pixels but at least 1, so a tiny or empty viewport still gives a usable size.
int Camera::PixelWidth() const { return std::max(1, static_cast<int>(PixelRect().width)); }
int Camera::PixelHeight() const { return std::max(1, static_cast<int>(PixelRect().height)); }

Rect Camera::PixelRect() const {
    const float w = targetTexture ? float(targetTexture->Width()) : float(Input::ScreenWidth());
    const float h = targetTexture ? float(targetTexture->Height()) : float(Input::ScreenHeight());
    return {viewportRect.x * w, viewportRect.y * h, viewportRect.width * w, viewportRect.height * h};
}

float Camera::Aspect() const {
    const Rect r = PixelRect();
    return r.height > 0 ? r.width / r.height : 1;
}

Mat4 Camera::WorldToCameraMatrix() const {
    // The scale is fixed at one, so scaling the camera's object does not zoom the view.
    return Mat4::TRS(GetTransform().Position(), GetTransform().Rotation(), Vec3::One()).Inverse();
}

// Depth maps linearly from the near plane at -1 to the far plane at 1: with near 0 and far 10,
// m[10] is 0.2 and m[14] is -1, so z = 10 gives 0.2 * 10 - 1 = 1. The lower bounds keep the
// divisions finite when the size or the clip range is zero.
Mat4 Camera::ProjectionMatrix() const {
    const float halfHeight = std::max(orthographicSize, 1e-4f);
    const float halfWidth = halfHeight * Aspect();
    const float range = std::max(farClipPlane - nearClipPlane, 1e-4f);
    Mat4 p;
    p.m[0] = 1 / halfWidth;
    p.m[5] = 1 / halfHeight;
    p.m[10] = 2 / range;
    p.m[14] = -(farClipPlane + nearClipPlane) / range;
    return p;
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& s) const {
    const Rect r = PixelRect();
    return {(s.x - r.x) / std::max(r.width, 1.0f), (s.y - r.y) / std::max(r.height, 1.0f), s.z};
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& v) const {
    const Rect r = PixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& v) const {
    const float halfHeight = orthographicSize, halfWidth = orthographicSize * Aspect();
    // Viewport 0..1 becomes -1..1 around the camera's centre: with size 284, v.y = 0.75 lies 0.5 *
    // 284 = 142 units above it.
    const Vec3 local{(v.x * 2 - 1) * halfWidth, (v.y * 2 - 1) * halfHeight, v.z};
    return GetTransform().Position() + GetTransform().Rotation() * local;
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const Vec3 local = GetTransform().Rotation().Inverse() * (world - GetTransform().Position());
    const float halfHeight = std::max(orthographicSize, 1e-4f), halfWidth = halfHeight * Aspect();
    return {(local.x / halfWidth + 1) * 0.5f, (local.y / halfHeight + 1) * 0.5f, local.z};
}

Subscription Camera::AddImageEffect(ImageEffect effect) {
    const int id = ++nextEffectId;
    imageEffects.push_back({id, std::move(effect)});
    // Holds a handle and an id, not a pointer and an iterator, so resetting the subscription after
    // the camera is gone, or after the list has changed, does nothing harmful to either.
    return Subscription([camera = Handle<Camera>(this), id] {
        Camera* c = camera.Get();
        if (!c) return;
        for (auto it = c->imageEffects.begin(); it != c->imageEffects.end(); ++it)
            if (it->id == id) {
                // The running one must outlive its own call.
                if (c->applyingEffects)
                    it->removed = true;
                else
                    c->imageEffects.erase(it);
                return;
            }
    });
}

bool Camera::HasImageEffects() const {
    return std::any_of(imageEffects.begin(), imageEffects.end(),
                       [](const EffectEntry& e) { return !e.removed; });
}

void Camera::ApplyImageEffects(const std::shared_ptr<RenderTexture>& source,
                               const std::shared_ptr<RenderTexture>& destination) {
    applyingEffects = true;
    std::shared_ptr<RenderTexture> from = source;
    for (auto it = imageEffects.begin(); it != imageEffects.end(); ++it) {
        if (it->removed) continue;
        // Worked out afresh at each step, since an effect may have added or removed others. With
        // effects A and B, A writes a temporary texture and B reads it and writes the destination.
        const bool last =
            std::none_of(std::next(it), imageEffects.end(), [](const EffectEntry& e) { return !e.removed; });
        std::shared_ptr<RenderTexture> to =
            last ? destination : RenderTexture::GetTemporary(source->Width(), source->Height());
        Render::SetRenderTarget(to);
        it->effect(from, to);
        // The input is given back once the effect has read it; source belongs to the caller and is
        // not released here.
        if (from != source) RenderTexture::ReleaseTemporary(from);
        from = std::move(to);
        // The destination is now written, so effects added by the last one wait for the next run.
        if (last) break;
    }
    // Nothing ran, or the last one was removed by one before it.
    if (from != destination) {
        Render::Blit(from, destination);
        if (from != source) RenderTexture::ReleaseTemporary(from);
    }
    applyingEffects = false;
    // With the walk over, entries marked during it can be erased.
    std::erase_if(imageEffects, [](const EffectEntry& e) { return e.removed; });
}

void Camera::OnEnable() { Render::Instance().Add(this); }
void Camera::OnDisable() { Render::Instance().Remove(this); }

} // namespace rb
