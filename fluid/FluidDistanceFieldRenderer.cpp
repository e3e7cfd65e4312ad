/*
 * Keeps a mesh of particle quads up to date and draws it into an off-screen texture that shaders
 * read by a global name. When the object's own renderer is about to be drawn, OnWillRender refills
 * the mesh and, if needed, subscribes Splat to the main camera. Splat then draws that mesh later
 * in the camera's frame. Update compares the settings with their last applied values and calls
 * Rebuild on a change. Detach drops the camera hook, which the next OnWillRender makes again.
 */
#include "fluid/FluidDistanceFieldRenderer.h"

#include "engine/math/Scalar.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Render.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "fluid/Fluid.h"
#include "fluid/FluidParticleTexture.h"

#include <algorithm>
#include <string>

namespace rb {

namespace {

// Made once: the name is too long to be built for every frame without an allocation.
const std::string kDistanceFieldName = "_FluidDistanceField";

} // namespace

void FluidDistanceFieldRenderer::Start() {
    UseGPUInstancing = false;
    _fluidMesh.emplace(kMaxQuads, 2);
    Rebuild();
}

void FluidDistanceFieldRenderer::OnEnable() {
    Detach();
    if (Renderer* own = GetComponent<Renderer>())
        willRender = own->WillRenderObject().Subscribe([this](Camera& camera) { OnWillRender(camera); });
}

void FluidDistanceFieldRenderer::OnDisable() {
    willRender.Reset();
    Detach();
}

void FluidDistanceFieldRenderer::Update() {
    if (!Approximately(distanceFieldParticleRadius, _oldDistanceFieldParticleRadius) ||
        distanceFieldScale != _oldDistanceFieldTextureDownScaleK ||
        distanceFieldParticleTextureSize != _oldDistanceFieldParticleTextureSize)
        Rebuild();
}

void FluidDistanceFieldRenderer::Rebuild() {
    Detach();
    const std::shared_ptr<Texture> particle =
        MakeFluidParticleTexture(distanceFieldParticleTextureSize, 0.1f);
    if (distanceFieldMaterial) distanceFieldMaterial->SetMainTexture(particle);
    if (materialNoGPUI) materialNoGPUI->SetMainTexture(particle);
    _oldDistanceFieldParticleRadius = distanceFieldParticleRadius;
    _oldDistanceFieldTextureDownScaleK = distanceFieldScale;
    _oldDistanceFieldParticleTextureSize = distanceFieldParticleTextureSize;
}

void FluidDistanceFieldRenderer::Detach() {
    afterOpaque.Reset();
    attachedTo.Reset();
}

void FluidDistanceFieldRenderer::OnWillRender(Camera& /*drawing*/) {
    if (!_camera.Get()) _camera = Camera::Main();
    Camera* camera = _camera.Get();
    if (!camera || !_fluidMesh) return;
    _fluidMesh->Clear();
    for (const Fluid* fluid : Fluid::AllEnabled)
        _fluidMesh->AddFluidToMesh(*fluid, distanceFieldParticleRadius, drawNeighbours);
    if (_fluidMesh->Cursor() == 0) _fluidMesh->HideRest();
    // The mesh is refilled on each call, but the camera is subscribed to only when it differs from
    // the one already hooked, so repeated calls do not stack up splats.
    if (attachedTo.Get() != camera) {
        attachedTo = camera;
        afterOpaque = camera->AfterOpaque().Subscribe([this](Camera& c) { Splat(c); });
    }
}

void FluidDistanceFieldRenderer::Splat(Camera& /*camera*/) {
    // A scale below 1 counts as 1. The default 2 gives 640 by 1136 texels, and the texture is kept
    // until that size changes.
    const int scale = std::max(distanceFieldScale, 1);
    const int width = kBaseWidth * scale, height = kBaseHeight * scale;
    if (!_distanceTempTex || _distanceTempTex->Width() != width || _distanceTempTex->Height() != height) {
        _distanceTempTex = RenderTexture::Create(width, height, 24);
        _distanceTempTex->SetFilter(FilterMode::Bilinear);
    }
    // The mesh needs no check here: OnWillRender subscribes Splat only after finding it present.
    _fluidMesh->DrawInto(_distanceTempTex, true, materialNoGPUI.get());
    Render::SetGlobalTexture(kDistanceFieldName, _distanceTempTex);
}

} // namespace rb
