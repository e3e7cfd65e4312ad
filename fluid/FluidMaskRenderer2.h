#pragma once

#include "engine/core/Handle.h"
#include "engine/events/Subscription.h"
#include "engine/math/Vec2.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "fluid/QuadsMesh.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rb {

class Camera;
class Material;
class RenderTexture;
class SpriteRenderer;

// The reveal mask of every enabled fluid world, drawn per camera into a small texture of its own
// that is never cleared unless asked: each frame adds the particles as soft blobs, so the mask
// remembers everywhere the fluid has been. The mask is laid out in the level picture's frame (the
// picture's width spans the texture) and published as "_FluidMask" and as RenderTextureName.
// Lives on an object with a renderer: the pass is recorded whenever a camera is about to draw it.
class FluidMaskRenderer2 : public Component {
public:
    static constexpr int kMaxQuads = 300; // blobs per frame over all worlds; the rest are dropped

    std::string RenderTextureName = "_FluidMask";
    bool ClearNextTime = true;
    bool AlwaysClearNextTime = false;
    Handle<SpriteRenderer> level; // the level picture
    TextureFormat format = TextureFormat::RGBA8;
    int width = 256, height = 256;
    int maskParticleTextureSize = 8;
    float maskAlpha = 0.1f;
    float maskRadius = 4;                         // half side of a blob, world units
    std::shared_ptr<RenderTexture> renderTexture; // made at start
    bool useDepth = true;
    Vec2 particleScale{1, 1};
    std::shared_ptr<Material> material; // draws the blobs

    const QuadsMesh* GetQuadsMesh() const { return _fluidMesh ? &*_fluidMesh : nullptr; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct CameraBuffer {
        Handle<Camera> camera;
        Subscription afterOpaque;
    };

    void DetachEverything();
    void OnWillRender(Camera& camera);
    void Record(const Camera& camera);
    void Draw();

    std::vector<CameraBuffer> m_Cameras;
    std::optional<QuadsMesh> _fluidMesh;
    bool clearAtDraw = false;
    Subscription willRender;
};

} // namespace rb
