#pragma once

#include "engine/core/Handle.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "fluid/CameraEvent.h"
#include "fluid/QuadsMesh.h"

#include <memory>
#include <optional>

namespace rb {

class Camera;
class Material;
class RenderTexture;

// Splats every enabled fluid world as soft blobs into an off-screen density texture after the
// main camera's opaque geometry, and publishes it as "_FluidDistanceField" for the surface
// shader (see FluidQuad). Lives on an object with a renderer: the splat is re-recorded whenever
// a camera is about to draw that object. Particles with fewer than two neighbours are left out,
// and at most kMaxQuads squares are splatted over all worlds.
class FluidDistanceFieldRenderer : public Component {
public:
    static constexpr int kMaxQuads = 3000;
    static constexpr int kBaseWidth = 320, kBaseHeight = 568; // texels per distanceFieldScale

    Handle<Camera> _camera;                          // the main camera, taken on first render
    std::shared_ptr<Material> distanceFieldMaterial; // receives the particle texture
    float distanceFieldParticleRadius = 4;           // half side of a splat, world units
    int distanceFieldScale = 2;
    int distanceFieldParticleTextureSize = 8;
    bool drawNeighbours = false; // also a splat at the midpoint of every close pair
    float maxDensity = 100;      // kept, not read
    bool UseGPUInstancing = false;
    std::shared_ptr<Material> materialNoGPUI;                    // draws the splats
    CameraEvent WhenAddBuffer = CameraEvent::AfterForwardOpaque; // kept: the splat always runs there

    // The density texture of the latest splat; null before the first.
    const std::shared_ptr<RenderTexture>& DistanceTexture() const { return _distanceTempTex; }
    // What the next splat draws; null before start.
    const QuadsMesh* GetQuadsMesh() const { return _fluidMesh ? &*_fluidMesh : nullptr; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Rebuild();
    void Detach();
    void OnWillRender(Camera& camera);
    void Splat(Camera& camera);

    float _oldDistanceFieldParticleRadius = 0;
    int _oldDistanceFieldTextureDownScaleK = 0;
    int _oldDistanceFieldParticleTextureSize = 0;
    std::optional<QuadsMesh> _fluidMesh;
    std::shared_ptr<RenderTexture> _distanceTempTex;
    Handle<Camera> attachedTo;
    Subscription willRender;
    Subscription afterOpaque;
};

} // namespace rb
