#pragma once

#include "engine/core/Handle.h"
#include "engine/events/Subscription.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "fluid/CameraEvent.h"
#include "fluid/QuadsMesh.h"

#include <memory>
#include <optional>

namespace rb {

class Camera;
class Fluid;
class Material;
class RenderTexture;
class SpriteRenderer;

// The reveal mask of one fluid world, drawn by a mask camera of its own into renderTexture, which
// is never cleared unless asked (ClearMaskTextureNextTime), so the mask remembers everywhere the
// fluid has been. Laid out in the level picture's frame, published as "_FluidMask".
class FluidMaskRenderer : public Component {
public:
    // The latest one to wake.
    static inline Handle<FluidMaskRenderer> Current;

    Handle<Camera> MaskCamera; // the camera on this object, taken at start
    Handle<Fluid> fluid;
    Handle<SpriteRenderer> level; // the level picture
    // The mask camera's target texture; one of 256 by 256 is made at start (and given to the
    // camera) when the camera has none.
    std::shared_ptr<RenderTexture> renderTexture;
    float maskRadius = 4; // half side of a blob, world units
    float maskAlpha = 0.1f;
    int maskParticleTextureSize = 8;
    Vec2 particleScale{1, 1};
    std::shared_ptr<Material> materialNoGPUI; // draws the blobs
    CameraEvent WhenAddBuffer = CameraEvent::AfterForwardOpaque;
    bool ClearMaskTextureNextTime = true;

    const QuadsMesh* GetQuadsMesh() const { return _fluidMesh ? &*_fluidMesh : nullptr; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Attach();
    void Draw(const Camera& camera);

    std::optional<QuadsMesh> _fluidMesh;
    Subscription _commandBuffer;
};

} // namespace rb
