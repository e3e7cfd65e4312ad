/*
 * Creates GPU draw targets and lends them out from a pool, so that per-frame passes can reuse
 * them. The pool keeps ownership and only marks entries as used or free, so a texture that is not
 * released stays taken until the engine resets.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Engine.h"
#include "engine/render/detail/GpuDevice.h"

#include <vector>

namespace rb {

namespace {
struct PoolEntry {
    std::shared_ptr<RenderTexture> texture;
    bool inUse = false;
};
std::vector<PoolEntry>& Pool() {
    static std::vector<PoolEntry> pool;
    static const bool registered = [] {
        Engine::AddResetHandler([] { Pool().clear(); });
        return true;
    }();
    (void)registered;
    return pool;
}
} // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits, TextureFormat format)
    : Texture(width, height, format), depthBits(depthBits > 0 ? 24 : 0) {
    pixels.clear();
    // Tests the member, not the parameter of the same name: a request of 16 is stored as 24. The
    // depth texture itself gets 0, which ends the recursion.
    if (this->depthBits > 0) {
        depthTexture.reset(new RenderTexture(width, height, 0, TextureFormat::Depth));
        depthTexture->SetFilter(FilterMode::Point);
    }
}

RenderTexture::~RenderTexture() { gpu::ReleaseFramebuffer(framebuffer); }

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, int depthBits) {
    return std::shared_ptr<RenderTexture>(new RenderTexture(width, height, depthBits, TextureFormat::RGBA8));
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBits) {
    const int depth = depthBits > 0 ? 24 : 0;
    // Format needs no check, since Create makes RGBA8 only.
    for (PoolEntry& e : Pool())
        if (!e.inUse && e.texture->Width() == width && e.texture->Height() == height &&
            e.texture->DepthBits() == depth) {
            e.inUse = true;
            return e.texture;
        }
    Pool().push_back({Create(width, height, depth), true});
    return Pool().back().texture;
}

// A texture from outside the pool is ignored.
void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    for (PoolEntry& e : Pool())
        if (e.texture == texture) e.inUse = false;
}

} // namespace rb
