/*
 * Adds the particles of all enabled fluids to a mask texture whenever a camera is about to draw
 * this object's renderer. OnWillRender keeps a hook on that camera and calls Record, which lays
 * out the quads and latches the clear request; the hook later runs Draw, which renders them and
 * publishes the texture. Both halves share the mesh and clearAtDraw, so Record has to run before
 * Draw.
 */
#include "fluid/FluidMaskRenderer2.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Render.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "fluid/Fluid.h"
#include "fluid/FluidParticleTexture.h"

#include <algorithm>

namespace rb {

void FluidMaskRenderer2::Start() {
    renderTexture = RenderTexture::Create(std::max(width, 1), std::max(height, 1), useDepth ? 24 : 0);
    _fluidMesh.emplace(kMaxQuads, 0);
    if (material) material->SetMainTexture(MakeFluidParticleTexture(maskParticleTextureSize, maskAlpha));
}

void FluidMaskRenderer2::OnEnable() {
    DetachEverything();
    if (Renderer* own = GetComponent<Renderer>())
        willRender = own->WillRenderObject().Subscribe([this](Camera& camera) { OnWillRender(camera); });
}

void FluidMaskRenderer2::OnDisable() {
    willRender.Reset();
    DetachEverything();
}

void FluidMaskRenderer2::DetachEverything() { m_Cameras.clear(); }

void FluidMaskRenderer2::OnWillRender(Camera& camera) {
    // The pass is rebuilt for every drawing; a camera that keeps drawing keeps its hook.
    const bool kept = m_Cameras.size() == 1 && m_Cameras.front().camera.Get() == &camera;
    // m_Cameras holds one hook at most: when another camera comes along, the previous hook is
    // dropped before a new one is added.
    if (!kept) DetachEverything();
    if (!IsActiveAndEnabled() || Camera::Current() != &camera || !renderTexture || !_fluidMesh) {
        DetachEverything();
        return;
    }
    if (!kept) m_Cameras.push_back({&camera, camera.AfterOpaque().Subscribe([this](Camera&) { Draw(); })});
    Record(camera);
}

void FluidMaskRenderer2::Record(const Camera& camera) {
    // ClearNextTime is good for one recording, while AlwaysClearNextTime stays set until someone
    // lowers it.
    clearAtDraw = ClearNextTime || AlwaysClearNextTime;
    ClearNextTime = false;
    _fluidMesh->Clear();
    const SpriteRenderer* picture = level.Get();
    const float m = picture ? picture->GetLocalBounds().Size().x * picture->GetTransform().LocalScale().x : 0;
    if (m > 0) {
        const float viewHeight = 2 * camera.orthographicSize, viewWidth = viewHeight * camera.Aspect();
        const Transform& frame = picture->GetTransform();
        const Vec3 at = frame.Position();
        // Both axes divide by the picture's width: with a view 20 by 10 and a picture 40 wide, the
        // factors are 0.5 and 0.25.
        const Vec2 scale{viewWidth / m, viewHeight / m};
        // Every world in turn, so that each one reveals, not only the last.
        for (const Fluid* fluid : Fluid::AllEnabled)
            _fluidMesh->AddFluidToMask(*fluid, maskRadius, {-at.x, -at.y}, frame.Rotation(), scale,
                                       particleScale);
    }
    if (_fluidMesh->Cursor() == 0) _fluidMesh->HideRest();
}

void FluidMaskRenderer2::Draw() {
    _fluidMesh->DrawInto(renderTexture, clearAtDraw, material.get());
    clearAtDraw = false;
    Render::SetGlobalTexture("_FluidMask", renderTexture);
    Render::SetGlobalTexture(RenderTextureName, renderTexture);
}

} // namespace rb
