/*
 * Hooks an image effect into the camera while enabled. Each render shrinks the source into a
 * temporary texture, blurs it back and forth between two such textures, then combines the result
 * with the untouched source. The temporaries are borrowed for one render and go back at its end.
 */
#include "screens/GaussianBlur.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Render.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Object.h"

namespace rb {

// Whole-number division: a width of 1080 becomes 270 at Quarter, and 3 becomes 0, which
// RenderImage raises to 1.
GaussianBlur::Size GaussianBlur::WorkingSize(DownSampleMode mode, int width, int height) {
    switch (mode) {
    case DownSampleMode::Half:
        return {width / 2, height / 2};
    case DownSampleMode::Quarter:
        return {width / 4, height / 4};
    case DownSampleMode::Off:
        break;
    }
    return {width, height};
}

void GaussianBlur::OnEnable() {
    opMaterial = Material::Create(opShader);
    if (Camera* camera = GetObject().GetComponent<Camera>())
        effect = camera->AddImageEffect(
            [this](const auto& source, const auto& destination) { RenderImage(source, destination); });
}

void GaussianBlur::OnDisable() { effect.Reset(); }

// Switching off here also drops the camera effect through OnDisable, so the blur lasts only if it
// is enabled again.
void GaussianBlur::Update() { SetEnabled(false); }

void GaussianBlur::RenderImage(const std::shared_ptr<RenderTexture>& source,
                               const std::shared_ptr<RenderTexture>& destination) {
    if (!material) material = Material::Create(shader);
    if (!opMaterial) opMaterial = Material::Create(opShader);
    opMaterial->Properties().SetFloat("_DofIllum", dofIllum);
    opMaterial->Properties().SetFloat("_DofOffset", dofOffset);

    const Size size = WorkingSize(_downSampleMode, source->Width(), source->Height());
    // A texture needs at least one pixel each way, even when a tiny source divides down to 0.
    auto a = RenderTexture::GetTemporary(std::max(size.width, 1), std::max(size.height, 1));
    auto b = RenderTexture::GetTemporary(std::max(size.width, 1), std::max(size.height, 1));
    if (_downSampleMode == DownSampleMode::Quarter)
        Render::Blit(source, a, material.get(), 0);
    else
        Render::Blit(source, a);
    // Each round blurs a into b with pass 1 and b back into a with pass 2, so the result is in a
    // for any count; with 0 rounds a holds just the shrunk copy.
    for (int i = 0; i < iteration; ++i) {
        // The target is about to be overwritten in full, so its old contents need not be kept.
        b->DiscardContents();
        Render::Blit(a, b, material.get(), 1);
        a->DiscardContents();
        Render::Blit(b, a, material.get(), 2);
    }
    opMaterial->Properties().SetTexture("_A", a);
    opMaterial->Properties().SetTexture("_B", source);
    Render::Blit(nullptr, destination, opMaterial.get());
    // The material must not keep the textures in use once they go back to the pool.
    opMaterial->Properties().SetTexture("_A", nullptr);
    opMaterial->Properties().SetTexture("_B", nullptr);
    RenderTexture::ReleaseTemporary(a);
    RenderTexture::ReleaseTemporary(b);
}

} // namespace rb
