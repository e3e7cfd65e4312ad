/*
 * Runs the camera's image through a material for as long as the component is enabled. OnEnable
 * finds the camera and registers the effect, Start uses that same handle to ask for depth, and
 * OnDisable ends the effect by resetting its subscription.
 */
#include "screens/CustomGlowPostProcess.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Render.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Object.h"

namespace rb {

void CustomGlowPostProcess::Start() {
    if (Camera* camera = cam.Get()) camera->depthTextureMode = DepthTextureMode::Depth;
}

void CustomGlowPostProcess::OnEnable() {
    cam = GetObject().GetComponent<Camera>();
    Camera* camera = cam.Get();
    if (!camera) return;
    effect = camera->AddImageEffect([this](const auto& source, const auto& destination) {
        Render::Blit(source, destination, material.get());
    });
}

void CustomGlowPostProcess::OnDisable() { effect.Reset(); }

} // namespace rb
