/*
 * Draws the registered markers into an off-screen texture and publishes it as a global shader
 * texture. The object's own renderer triggers this: when it is about to be drawn, OnWillRender
 * subscribes Record to that camera's before-opaque event. Record then redirects the render target,
 * draws the markers and restores the target.
 */
#include "geometry/CustomTextureRenderer.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Render.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "geometry/CustomTextureObj.h"
#include "geometry/CustomTextureSystem.h"

#include <algorithm>

namespace rb {

void CustomTextureRenderer::Start() {
    // Sized once: the screen the scene started on.
    renderTexture = RenderTexture::Create(std::max(1, Input::ScreenWidth()),
                                          std::max(1, Input::ScreenHeight()), useDepth ? 24 : 0);
}

void CustomTextureRenderer::OnEnable() {
    Cleanup();
    if (Renderer* own = GetComponent<Renderer>())
        willRender = own->WillRenderObject().Subscribe([this](Camera& camera) { OnWillRender(camera); });
}

void CustomTextureRenderer::OnDisable() {
    // Goes first, so that no draw can queue a new camera entry after the cleanup.
    willRender.Reset();
    Cleanup();
}

void CustomTextureRenderer::Cleanup() { m_Cameras.clear(); }

void CustomTextureRenderer::OnWillRender(Camera& camera) {
    Cleanup(); // rebuilt for every drawing
    // Start creates the texture, so a draw that comes before it records nothing.
    if (!IsActiveAndEnabled() || Camera::Current() != &camera || !renderTexture) return;
    m_Cameras.push_back({&camera, camera.BeforeOpaque().Subscribe([this](Camera& c) { Record(c); })});
}

void CustomTextureRenderer::Record(Camera& /*camera*/) {
    const std::shared_ptr<RenderTexture> cameraTarget = Render::RenderTarget();
    Render::SetRenderTarget(renderTexture);
    // ClearNextTime forces a single clear even while accumulating; without it, accumulated drawing
    // from earlier passes stays.
    if (ClearNextTime || !AccumulateRendering) {
        Render::ClearRenderTarget(true, true, Color{0, 0, 0, 0});
        ClearNextTime = false;
    }
    for (const Handle<CustomTextureObj>& handle : CustomTextureSystem::Instance().Objects()) {
        const CustomTextureObj* marker = handle.Get();
        const Renderer* renderer = marker ? marker->GetRenderer() : nullptr;
        if (!renderer) continue;
        const Material* material =
            marker->glowMaterial ? marker->glowMaterial.get() : renderer->sharedMaterial.get();
        if (material) Render::Instance().DrawRenderer(*renderer, *material);
    }
    // The camera's own target must be back before its opaque drawing, which would otherwise land
    // in renderTexture.
    Render::SetRenderTarget(cameraTarget);
    Render::SetGlobalTexture(RenderTextureName, renderTexture);
}

} // namespace rb
