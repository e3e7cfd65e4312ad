/*
 * Stamps one fluid's particles into a mask texture as the camera renders, then publishes the
 * texture to shaders. Start settles the texture, builds the mesh and attaches the camera callback;
 * enabling and disabling later only renew or drop that subscription. Each Draw refills the mesh in
 * the level picture's frame and draws over whatever the texture already holds, unless a clear was
 * requested.
 */
#include "fluid/FluidMaskRenderer.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Render.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "fluid/Fluid.h"
#include "fluid/FluidParticleTexture.h"

namespace rb {

void FluidMaskRenderer::Awake() { Current = this; }

void FluidMaskRenderer::Start() {
    Camera* camera = GetComponent<Camera>();
    MaskCamera = camera;
    if (!renderTexture && camera) renderTexture = camera->targetTexture;
    if (!renderTexture) renderTexture = RenderTexture::Create(256, 256, 24);
    if (camera && !camera->targetTexture) camera->targetTexture = renderTexture;
    const Fluid* world = fluid.Get();
    _fluidMesh.emplace(world ? world->ParticleSlots() : 0, 0);
    if (materialNoGPUI)
        materialNoGPUI->SetMainTexture(MakeFluidParticleTexture(maskParticleTextureSize, maskAlpha));
    Attach();
}

void FluidMaskRenderer::OnEnable() { Attach(); }

void FluidMaskRenderer::OnDisable() { _commandBuffer.Reset(); }

void FluidMaskRenderer::Attach() {
    _commandBuffer.Reset();
    Camera* camera = MaskCamera.Get();
    if (!camera || !_fluidMesh) return; // before start: Start attaches
    _commandBuffer = CameraHook(*camera, WhenAddBuffer).Subscribe([this](Camera& c) { Draw(c); });
}

void FluidMaskRenderer::Draw(const Camera& camera) {
    const Fluid* world = fluid.Get();
    const SpriteRenderer* picture = level.Get();
    if (!IsActiveAndEnabled() || !world || world->particlesCount <= 0 || !picture) return;
    const Transform& frame = picture->GetTransform();
    const float halfWidth = picture->GetLocalBounds().extents.x * frame.LocalScale().x;
    if (halfWidth <= 0) return;
    // Maps the picture's half width to the camera's half height: 5 over 20 gives 0.25, so a
    // particle 20 units from the picture's position lands 5 from the origin.
    const float k = camera.orthographicSize / halfWidth;
    const Vec3 at = frame.Position();
    _fluidMesh->Clear();
    _fluidMesh->AddFluidToMask(*world, maskRadius, {-at.x, -at.y}, frame.Rotation(), {k, k}, particleScale);
    _fluidMesh->DrawInto(renderTexture, ClearMaskTextureNextTime, materialNoGPUI.get());
    // Lowered only after a draw, so a request survives the frames that return early above.
    ClearMaskTextureNextTime = false;
    Render::SetGlobalTexture("_FluidMask", renderTexture);
}

} // namespace rb
