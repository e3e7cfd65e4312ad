#pragma once

#include "engine/render/Texture.h"

#include <memory>

namespace rb {

// A texture cameras and blits draw into. Its pixels live on the GPU only (GetPixel reads nothing);
// Render::ReadPixels reads it back while it is the target.
class RenderTexture : public Texture {
public:
    // depthBits 0 (none) or 24 (a 32 request gets 24). The depth buffer is a texture of its own
    // (DepthTexture) that shaders can sample once this target is no longer drawn into.
    static std::shared_ptr<RenderTexture> Create(int width, int height, int depthBits = 0);
    // From a pool of textures not in use; give them back with ReleaseTemporary. The pool is
    // emptied on engine reset.
    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depthBits = 0);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);

    ~RenderTexture() override;
    int DepthBits() const { return depthBits; }
    // Null without depth.
    const std::shared_ptr<RenderTexture>& DepthTexture() const { return depthTexture; }
    // Contents are left as they are: a hint only.
    void DiscardContents() {}
    bool IsRenderTexture() const override { return true; }

    struct FramebufferState {
        uint32_t framebuffer = 0;
        uint32_t generation = 0;
    };
    FramebufferState& Framebuffer() const { return framebuffer; }

private:
    RenderTexture(int width, int height, int depthBits, TextureFormat format);
    int depthBits;
    std::shared_ptr<RenderTexture> depthTexture;
    mutable FramebufferState framebuffer;
};

} // namespace rb
