/*
 * Draws the scene once per frame: each live, enabled camera culls and sorts the registered
 * renderers, collects their geometry in one draw list and executes it in two parts around its
 * hooks. Objects are held through handles and resolved again each frame, so a destroyed one drops
 * out by itself. Draws made from hooks go through a second list, which leaves the camera's own
 * list intact between its two parts. The current target is shared state: code that binds another
 * one for a moment rebinds it afterwards. Font and glyph data live outside the Render instance and
 * outlast it.
 */
#include "engine/render/Render.h"

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/GpuDevice.h"
#include "engine/render/detail/UiOverlay.h"
#include "engine/scene/Object.h"
#include "engine/text/FontLibrary.h"
#include "engine/time/Time.h"
#include "engine/ui/Ui.h"

#include <algorithm>

namespace rb {

namespace {
std::unique_ptr<Render>& Slot() {
    static std::unique_ptr<Render> slot;
    return slot;
}
} // namespace

Render& Render::Instance() {
    auto& slot = Slot();
    if (!slot) {
        // The static guard registers the handler once per process. Instance runs again after each
        // reset, and without the guard each rebuild would add another handler.
        static const bool registered = [] {
            Engine::AddResetHandler([] {
                Slot().reset();
                Globals().Clear();
            });
            return true;
        }();
        (void)registered;
        slot.reset(new Render());
    }
    return *slot;
}

Render::Render() {
    // The lambda looks the instance up on each call and does not capture this, so it holds no
    // pointer to an instance that a reset has destroyed.
    hookId = Engine::Instance().AddHook(FramePhase::Render, [] { Render::Instance().RenderFrame(); });
}

Render::~Render() = default;

// Kept apart from the instance, so setting a global value does not create the renderer. The reset
// handler therefore has to clear it separately.
MaterialPropertyBlock& Render::Globals() {
    static MaterialPropertyBlock globals;
    return globals;
}

void Render::SetGlobalTexture(const std::string& name, std::shared_ptr<Texture> texture) {
    Globals().SetTexture(name, std::move(texture));
}

// There is no duplicate check: a renderer added twice is listed twice. The list order is the last
// tie-break when sorting.
void Render::Add(Renderer* renderer) { renderers.emplace_back(renderer); }
// Also drops handles whose object is gone, so the list shrinks even when a renderer never removed
// itself.
void Render::Remove(Renderer* renderer) {
    Handle<Renderer> h(renderer);
    std::erase_if(renderers, [&](const Handle<Renderer>& r) { return r == h || !r; });
}
Camera* Render::CurrentCamera() const { return current.Get(); }

void Render::Add(Camera* camera) { cameras.emplace_back(camera); }
void Render::Remove(Camera* camera) {
    Handle<Camera> h(camera);
    std::erase_if(cameras, [&](const Handle<Camera>& c) { return c == h || !c; });
}

std::vector<Camera*> Render::Cameras() const {
    std::vector<Camera*> live;
    CollectCameras(live);
    return live;
}

// Empties the vector first, so RenderFrame can pass the same one each frame. Only a strictly
// smaller depth moves forward: depths 1, 0, 1 become 0, 1, 1 with the two equal cameras still in
// registration order.
void Render::CollectCameras(std::vector<Camera*>& live) const {
    live.clear();
    for (const Handle<Camera>& h : cameras)
        if (Camera* c = h.Get(); c && c->IsActiveAndEnabled()) live.push_back(c);
    // Insertion sort: stable like std::stable_sort, without its scratch buffer, and there are few.
    for (size_t i = 1; i < live.size(); ++i)
        for (size_t j = i; j > 0 && live[j]->depth < live[j - 1]->depth; --j)
            std::swap(live[j], live[j - 1]);
}

void Render::ApplyTarget() const {
    gpu::SetTarget(target.get(), Input::ScreenWidth(), Input::ScreenHeight());
}

void Render::RenderFrame() {
    // Reset before the GPU check, so a frame without a context reports zeros and not the previous
    // numbers.
    stats = {};
    if (!gpu::IsReady()) return;
    const float t = Time::TimeSinceStart();
    // At least 1, because a window of zero size would otherwise divide by zero in _ScreenParams.
    const float w = static_cast<float>(std::max(1, Input::ScreenWidth())),
                h = static_cast<float>(std::max(1, Input::ScreenHeight()));
    Globals().SetVector("_Time", {t / 20, t, t * 2, t * 3});
    Globals().SetVector("_ScreenParams", {w, h, 1 / w, 1 / h});
    CollectCameras(liveCameras);
    // With no camera nothing else clears the screen, and the previous picture could remain.
    if (liveCameras.empty()) {
        gpu::SetTarget(nullptr, Input::ScreenWidth(), Input::ScreenHeight());
        gpu::Clear(true, true, Color::Black());
    }
    // A hook may switch cameras on or off: this frame draws the ones found now.
    for (Camera* camera : liveCameras) {
        RenderCamera(*camera);
        ++stats.cameras;
    }
    // The last camera may have drawn into a texture; the overlay belongs on the screen.
    target.reset();
    ApplyTarget();
    // Screen-space canvases go over every camera.
    if (Ui* ui = Ui::TryInstance()) detail::DrawUiOverlay(ui->BuildDrawLists(), Globals());
}

void Render::RenderCamera(Camera& camera) {
    // A copy of the pointer keeps the destination alive and unchanged even if a hook assigns
    // another targetTexture during this camera's drawing.
    const std::shared_ptr<RenderTexture> destination = camera.targetTexture;
    const bool wantsDepth = camera.depthTextureMode == DepthTextureMode::Depth;
    std::shared_ptr<RenderTexture> source;
    // Image effects need the picture as a texture to read, and a depth request needs a depth
    // buffer that can be sampled, so both draw into a pooled texture of the destination's size
    // first.
    if (camera.HasImageEffects() || wantsDepth) {
        const int w = destination ? destination->Width() : Input::ScreenWidth();
        const int h = destination ? destination->Height() : Input::ScreenHeight();
        source = RenderTexture::GetTemporary(w, h, 24);
    }
    target = source ? source : destination;
    ApplyTarget();
    const Rect px = camera.PixelRect();
    gpu::SetViewport(int(px.x), int(px.y), int(px.width), int(px.height));
    // Depth is cleared in each mode but Nothing; colour only for SolidColor.
    if (camera.clearFlags != CameraClearFlags::Nothing)
        gpu::Clear(camera.clearFlags == CameraClearFlags::SolidColor, true, camera.backgroundColor);

    // Set before the first hook, because DrawMesh and DrawRenderer do nothing without a current
    // camera. It is reset before the image effects, so those two calls draw nothing there.
    current = Handle<Camera>(&camera);
    const size_t opaqueCount = CollectVisible(camera);
    for (Renderer* r : drawOrder)
        if (r->WillRenderObject().HasListeners()) r->WillRenderObject().Raise(camera);
    camera.BeforeOpaque().Raise(camera);
    list.Clear();
    int drawn = 0;
    size_t transparentCommand = 0;
    for (size_t i = 0; i < drawOrder.size(); ++i) {
        // Turns the renderer split into a command split, since one renderer may add several
        // commands or none. If 2 of 5 renderers are opaque and add 3 commands together, this
        // records 3 when i is 2. A renderer that was switched off still takes its index, so the
        // split stays right.
        if (i == opaqueCount) transparentCommand = list.Commands().size();
        Renderer* r = drawOrder[i];
        if (r->IsActiveAndEnabled()) { // a hook may have switched it off
            r->Draw(list, camera);
            ++drawn;
        }
    }
    // With no transparent renderer the loop ends before i reaches opaqueCount, so the split is set
    // to the end here and the second part is empty.
    if (opaqueCount == drawOrder.size()) transparentCommand = list.Commands().size();
    const Mat4 viewProjection = camera.ViewProjectionMatrix();
    auto drawCommands = [&](size_t first, size_t end) {
        // Hooks may have bound another target or viewport since the last draw, so both are set
        // again before each part.
        ApplyTarget();
        gpu::SetViewport(int(px.x), int(px.y), int(px.width), int(px.height));
        gpu::Execute(list, viewProjection, Globals(), first, end);
    };
    drawCommands(0, transparentCommand);
    if (camera.AfterOpaque().HasListeners()) camera.AfterOpaque().Raise(camera);
    drawCommands(transparentCommand, list.Commands().size());
    // Counts this camera's own list only; draws that hooks make through the scratch list are not
    // included.
    stats.renderersDrawn += drawn;
    stats.drawCommands += static_cast<int>(list.Commands().size());
    stats.vertices += static_cast<int>(list.Vertices().size());
    camera.AfterRender().Raise(camera);
    current.Reset();

    if (source) {
        // Published before the image effects run, so that they can sample it.
        if (wantsDepth) Globals().SetTexture("_CameraDepthTexture", source->DepthTexture());
        // Runs for a depth request without effects too, as it is the only step here that takes the
        // picture from source to destination.
        camera.ApplyImageEffects(source, destination);
        RenderTexture::ReleaseTemporary(source);
    }
}

size_t Render::CollectVisible(Camera& camera) {
    // Update everything first: building one text can grow the shared glyph atlas under another.
    candidates.clear();
    for (const Handle<Renderer>& h : renderers) {
        Renderer* r = h.Get();
        if (!r || !r->IsActiveAndEnabled()) continue;
        // The mask has 32 bits and the layer wraps into them: layer 3 tests bit 3, and so does
        // layer 35.
        if (!(camera.cullingMask & (1u << (r->GetObject().Layer() & 31)))) continue;
        r->PrepareForDraw();
        candidates.push_back(r);
    }
    // Called for its upload, not its result. It must follow all PrepareForDraw calls, which may
    // change the atlas, and precede drawing.
    GlyphTexture();

    const Vec3 eye = camera.GetTransform().Position();
    const Vec3 forward = camera.GetTransform().Forward();
    const float halfHeight = camera.orthographicSize, halfWidth = halfHeight * camera.Aspect();
    const Vec3 right = camera.GetTransform().Right(), up = camera.GetTransform().Up();
    keys.clear();
    size_t opaqueCount = 0;
    for (size_t i = 0; i < candidates.size(); ++i) {
        Renderer* r = candidates[i];
        const Bounds b = r->GetBounds();
        const Vec3 offset = b.center - eye;
        const float along = Vec3::Dot(offset, forward);
        // Extents projected on each camera axis: a conservative test for any rotation.
        auto reach = [&](const Vec3& axis) {
            return std::abs(axis.x) * b.extents.x + std::abs(axis.y) * b.extents.y +
                   std::abs(axis.z) * b.extents.z;
        };
        // The box is dropped only when it lies wholly outside. With halfWidth 8 and a reach of 1,
        // a centre 8.5 to the side gives 7.5 and stays; one at 9.5 gives 8.5 and goes.
        if (along + reach(forward) < camera.nearClipPlane || along - reach(forward) > camera.farClipPlane)
            continue;
        if (std::abs(Vec3::Dot(offset, right)) - reach(right) > halfWidth) continue;
        if (std::abs(Vec3::Dot(offset, up)) - reach(up) > halfHeight) continue;
        const Texture* texture = r->BatchTexture();
        const Shader* shader = r->GetMaterial().GetShader();
        // A material without a shader counts as transparent, so it is not part of opaqueCount.
        const int queue = static_cast<int>(shader ? shader->Queue() : RenderQueue::Transparent);
        // The count can serve as a split index only while Geometry sorts ahead of the other queue
        // values.
        if (queue == static_cast<int>(RenderQueue::Geometry)) ++opaqueCount;
        keys.push_back(
            {queue, r->sortingLayer.value, r->sortingOrder, along, texture ? texture->Serial() : 0, i, r});
    }
    // Sorting layer and order outrank distance, and farther renderers come first in both queues.
    // Texture decides only between exactly equal depths. The index is unique, so no two keys tie
    // and the order is the same from frame to frame.
    std::sort(keys.begin(), keys.end(), [](const SortKey& a, const SortKey& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        if (a.texture != b.texture) return a.texture < b.texture;
        return a.index < b.index;
    });
    drawOrder.clear();
    for (const SortKey& k : keys)
        drawOrder.push_back(k.renderer);
    return opaqueCount;
}

// Executes at once, so the mesh lands between whatever was drawn before the hook and what follows
// it.
void Render::DrawMesh(const Mesh& mesh, const Mat4& matrix, const Material& material, int subMesh, int pass) {
    const Camera* camera = CurrentCamera();
    if (!camera || !gpu::IsReady()) return;
    ApplyTarget();
    scratch.Clear();
    scratch.AddMesh({&material, nullptr, nullptr}, mesh, subMesh, matrix, pass);
    gpu::Execute(scratch, camera->ViewProjectionMatrix(), Globals());
}

// The renderer first writes its commands with its own material; then material and pass are
// replaced in each, while the rest of the command state stays. The material is held by pointer,
// which is enough because the list executes before the return.
void Render::DrawRenderer(const Renderer& renderer, const Material& material, int pass) {
    const Camera* camera = CurrentCamera();
    if (!camera || !gpu::IsReady()) return;
    ApplyTarget();
    scratch.Clear();
    renderer.Draw(scratch, *camera);
    for (DrawList::Command& c : scratch.EditCommands()) {
        c.state.material = &material;
        c.pass = pass;
    }
    gpu::Execute(scratch, camera->ViewProjectionMatrix(), Globals());
}

void Render::SetRenderTarget(std::shared_ptr<RenderTexture> newTarget) {
    Render& r = Instance();
    r.target = std::move(newTarget);
    r.ApplyTarget();
}

const std::shared_ptr<RenderTexture>& Render::RenderTarget() { return Instance().target; }

void Render::ClearRenderTarget(bool clearDepth, bool clearColor, const Color& color) {
    Instance().ApplyTarget();
    gpu::Clear(clearColor, clearDepth, color);
}

// Needs no current camera. The corners are already in clip space, from -1 to 1, and the identity
// matrix leaves them there, so the quad covers the destination at any size.
void Render::Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& destination,
                  const Material* material, int pass) {
    if (!gpu::IsReady()) return;
    Render& r = Instance();
    gpu::SetTarget(destination.get(), Input::ScreenWidth(), Input::ScreenHeight());
    DrawList& quad = r.scratch;
    quad.Clear();
    const Material* used = material ? material : Material::Shared("Hidden/Blit").get();
    BatchVertex* v = quad.AddQuads({used, source.get(), nullptr}, 1);
    const uint32_t white = DrawList::PackColor(Color::White());
    v[0] = {{-1, -1, 0}, {0, 0}, white};
    v[1] = {{-1, 1, 0}, {0, 1}, white};
    v[2] = {{1, 1, 0}, {1, 1}, white};
    v[3] = {{1, -1, 0}, {1, 0}, white};
    quad.EditCommands().back().pass = pass;
    gpu::Execute(quad, Mat4::Identity(), Globals());
    // Rebinds the current target, so a blit within a camera's drawing does not redirect later
    // draws.
    r.ApplyTarget();
}

// On failure the bitmap is left untouched.
bool Render::ReadPixels(Bitmap& out) {
    Render& r = Instance();
    const int w = r.target ? r.target->Width() : Input::ScreenWidth();
    const int h = r.target ? r.target->Height() : Input::ScreenHeight();
    r.ApplyTarget();
    std::vector<uint8_t> rows;
    if (!gpu::ReadPixels(0, 0, w, h, rows)) return false;
    out.width = w;
    out.height = h;
    out.rgba.resize(rows.size());
    const size_t stride = static_cast<size_t>(w) * 4;
    // The GPU returns the bottom row first, so rows are copied in reverse. For 2 by 3 pixels the
    // stride is 8 bytes, and output row 0 comes from byte 16.
    for (int y = 0; y < h; ++y)
        std::copy_n(&rows[static_cast<size_t>(h - 1 - y) * stride], stride,
                    &out.rgba[static_cast<size_t>(y) * stride]);
    return true;
}

void Render::Finish() { gpu::Finish(); }

// Saves the current target, which is the screen only while no render texture is set.
bool Render::SaveScreenshot(const std::string& path, std::string& error) {
    Bitmap image;
    if (!ReadPixels(image)) {
        error = "no frame to save: no GPU context";
        return false;
    }
    return image.SavePng(path, error);
}

namespace {
struct TextResources {
    std::unique_ptr<FontLibrary> fonts;
    std::shared_ptr<Texture> glyphTexture;
    uint64_t glyphVersion = 0;
};
TextResources& Text() {
    static TextResources text;
    return text;
}
} // namespace

FontLibrary& Render::Fonts() {
    TextResources& t = Text();
    if (!t.fonts) {
        // Stored before loading, so a failed load is logged once and not tried again on each call.
        t.fonts = std::make_unique<FontLibrary>();
        std::string error;
        const std::filesystem::path overrides = Assets::Resolve("fonts");
        if (!t.fonts->AddDefaultFonts(overrides.string(), error)) Log::Error("texts have no font: {}", error);
    }
    return *t.fonts;
}

const std::shared_ptr<Texture>& Render::GlyphTexture() {
    TextResources& t = Text();
    if (!t.fonts) {
        if (!t.glyphTexture) t.glyphTexture = Texture::Create(1, 1, TextureFormat::R8);
        return t.glyphTexture;
    }
    const GlyphAtlas& atlas = t.fonts->Atlas();
    if (!t.glyphTexture || t.glyphVersion != atlas.Version()) {
        if (!t.glyphTexture)
            t.glyphTexture = Texture::Create(atlas.Width(), atlas.Height(), TextureFormat::R8);
        // Replaces the contents of the same texture object, so pointers already handed out see the
        // new atlas, even at another size.
        t.glyphTexture->Replace(atlas.Width(), atlas.Height(), atlas.Pixels());
        t.glyphVersion = atlas.Version();
    }
    return t.glyphTexture;
}

} // namespace rb
