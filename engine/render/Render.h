#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/MaterialPropertyBlock.h"

#include <memory>
#include <string>
#include <vector>

namespace rb {

class Camera;
class FontLibrary;
class Material;
class Mesh;
struct Mat4;
class Renderer;
class RenderTexture;
class Texture;
struct Bitmap;

// What the last frame drew (tests and benchmarks read this).
struct RenderStats {
    int cameras = 0;
    int renderersDrawn = 0;
    int drawCommands = 0;
    int vertices = 0;
};

// The renderer service: draws every enabled camera in the engine's Render phase. Made on first
// use; on engine reset it forgets its cameras, renderers and target. Without a GPU context (no
// window open) it draws nothing, and components still work: bounds, layouts, particles.
class Render {
public:
    static Render& Instance();

    // Renderers and cameras add themselves while enabled.
    void Add(Renderer* renderer);
    void Remove(Renderer* renderer);
    void Add(Camera* camera);
    void Remove(Camera* camera);
    // Enabled cameras by depth.
    std::vector<Camera*> Cameras() const;
    Camera* CurrentCamera() const;

    // Inside a camera's hooks (the place for what other engines call command buffers): draws a
    // mesh or a renderer's geometry with a material pass (-1: all) under the current camera,
    // into the current target.
    void DrawMesh(const Mesh& mesh, const Mat4& matrix, const Material& material, int subMesh = 0,
                  int pass = -1);
    void DrawRenderer(const Renderer& renderer, const Material& material, int pass = -1);

    // Draws every camera now (the frame hook calls this). Per camera: clear, cull and sort,
    // each visible renderer's WillRenderObject, the camera's BeforeOpaque, the "Geometry"
    // renderers, AfterOpaque, the "Transparent" renderers, AfterRender, then the image effects.
    void RenderFrame();
    const RenderStats& LastFrameStats() const { return stats; }

    // Textures and values every material sees when neither renderer nor material sets them. The
    // renderer sets "_Time" = (t / 20, t, 2t, 3t) with t the game time in seconds, and
    // "_ScreenParams" = (width, height, 1 / width, 1 / height) in pixels, before every frame.
    static MaterialPropertyBlock& Globals();
    static void SetGlobalTexture(const std::string& name, std::shared_ptr<Texture> texture);

    // The target later draws go to; null is the screen. Outside a camera's drawing.
    static void SetRenderTarget(std::shared_ptr<RenderTexture> target);
    static const std::shared_ptr<RenderTexture>& RenderTarget();
    static void ClearRenderTarget(bool clearDepth, bool clearColor, const Color& color);
    // Draws source over the whole destination (null: the screen) with a material pass (-1: all
    // passes; no material: a plain copy). A null source leaves "_MainTex" to the material.
    static void Blit(const std::shared_ptr<Texture>& source,
                     const std::shared_ptr<RenderTexture>& destination, const Material* material = nullptr,
                     int pass = -1);
    // The current target's pixels (top row first). False without a GPU context.
    static bool ReadPixels(Bitmap& out);
    static bool SaveScreenshot(const std::string& path, std::string& error);
    // Waits until the GPU has finished every draw so far (benchmarks).
    static void Finish();

    // The font chain texts use (content/fonts, then the system fonts), loaded on first use and
    // kept for the process: loading the CJK collection is slow.
    static FontLibrary& Fonts();
    // The glyph atlas as a texture, refreshed whenever the atlas changed.
    static const std::shared_ptr<Texture>& GlyphTexture();

    ~Render();

private:
    Render();
    struct SortKey {
        int queue;
        int layer;
        int order;
        float depth;
        uint64_t texture; // groups ties by texture so they batch
        size_t index;     // then registration order
        Renderer* renderer;
    };

    void RenderCamera(Camera& camera);
    void CollectCameras(std::vector<Camera*>& out) const;
    // Fills drawOrder with the camera's visible renderers in drawing order; returns how many of
    // them come before the transparent ones.
    size_t CollectVisible(Camera& camera);
    void ApplyTarget() const;

    std::vector<Handle<Renderer>> renderers;
    std::vector<Handle<Camera>> cameras;
    // Kept between frames so that a steady frame allocates nothing.
    std::vector<Camera*> liveCameras;
    std::vector<Renderer*> candidates;
    std::vector<SortKey> keys;
    std::vector<Renderer*> drawOrder; // this camera's, valid while it draws
    Handle<Camera> current;
    std::shared_ptr<RenderTexture> target;
    DrawList list;
    DrawList scratch; // for DrawMesh, DrawRenderer and Blit
    RenderStats stats;
    int hookId = 0;
};

} // namespace rb
