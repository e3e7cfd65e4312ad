#pragma once

#include "engine/render/Texture.h"

#include <memory>

namespace rb {

// A texture cameras and blits draw into. Its pixels live on the GPU only (GetPixel reads nothing);
// Render::ReadPixels reads it back while it is the target.
class RenderTexture : public Texture {
public:
    // depthBits 0 (none) or 24 (a 32 request gets 24).
    static std::shared_ptr<RenderTexture> Create(int width, int height, int depthBits = 0);
    // From a pool of textures not in use; give them back with ReleaseTemporary. The pool is
    // emptied on engine reset.
    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depthBits = 0);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);

    ~RenderTexture() override;
    int DepthBits() const { return depthBits; }
    // Contents are left as they are: a hint only.
    void DiscardContents() {}
    bool IsRenderTexture() const override { return true; }

    struct FramebufferState {
        uint32_t framebuffer = 0, depthBuffer = 0;
        uint32_t generation = 0;
    };
    FramebufferState& Framebuffer() const { return framebuffer; }

private:
    RenderTexture(int width, int height, int depthBits);
    int depthBits;
    mutable FramebufferState framebuffer;
};

} // namespace rb
