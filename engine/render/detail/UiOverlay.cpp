/*
 * Converts the UI's batches into one draw list and executes it over the whole screen. For each
 * batch it resolves a texture, picks the text or sprite material, rebases the indices and copies
 * the vertices. The draw list and scratch vectors are static and reused, so calls must not
 * overlap. Content images stay in a cache until the engine's reset handler empties it.
 */
#include "engine/render/detail/UiOverlay.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Render.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/GpuDevice.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

namespace rb::detail {

namespace {
// Content images the UI draws, held while the engine runs: the texture loader only shares a
// texture while someone holds it, and a UI batch is rebuilt every frame.
std::map<std::string, std::shared_ptr<Texture>>& LoadedImages() {
    static std::map<std::string, std::shared_ptr<Texture>> images;
    // The initialiser of this static runs on the first call alone, so the handler is added once
    // however often the cache is used.
    static const bool registered = [] {
        Engine::AddResetHandler([] { images.clear(); });
        return true;
    }();
    (void)registered;
    return images;
}

std::shared_ptr<Texture> Resolve(const UiTexture& texture, const MaterialPropertyBlock& globals) {
    switch (texture.kind) {
    case UiTexture::Kind::Image: {
        auto& images = LoadedImages();
        auto it = images.find(texture.path);
        if (it == images.end()) {
            std::string error;
            std::shared_ptr<Texture> loaded = Texture::Load(texture.path, error);
            if (!loaded) Log::Warning("UI image: {}", error);
            // A failed load is stored as the white texture, so a bad path is logged once and not
            // tried again until the cache is cleared.
            it = images.emplace(texture.path, loaded ? loaded : Texture::White()).first;
        }
        return it->second;
    }
    case UiTexture::Kind::GlyphAtlas:
        return Render::GlyphTexture();
    case UiTexture::Kind::Named:
        // Named textures are looked up afresh for each batch instead of cached, so a changed
        // global shows in the next overlay.
        if (auto named = globals.GetTexture(texture.path)) return named;
        return Texture::White();
    case UiTexture::Kind::White:
        break;
    }
    return Texture::White();
}
} // namespace

void DrawUiOverlay(const std::vector<UiDrawList>& lists, const MaterialPropertyBlock& globals) {
    // Kept between frames: the overlay is rebuilt every frame.
    static DrawList draw;
    static std::vector<std::shared_ptr<Texture>> held; // alive until the list is executed
    static std::vector<uint32_t> local;
    draw.Clear();
    held.clear();
    const Material* sprites = Material::Shared("Sprites/Default").get();
    const Material* text = Material::Shared("Text").get();
    for (const UiDrawList& list : lists) {
        for (const UiDrawBatch& batch : list.batches) {
            // An empty range would make min_element return its end iterator, which must not be
            // dereferenced below.
            if (batch.indexCount == 0) continue;
            // A batch's vertices are one contiguous run of the list's.
            auto first = list.indices.begin() + batch.firstIndex;
            auto last = first + batch.indexCount;
            // Only the vertices from low to high are copied, and the indices are shifted to match:
            // 8,9,10,8,10,11 becomes 0,1,2,0,2,3 with four vertices.
            uint32_t low = *std::min_element(first, last), high = *std::max_element(first, last);
            local.assign(first, last);
            for (uint32_t& index : local)
                index -= low;
            // The draw state takes a raw pointer, so this reference keeps the texture alive until
            // Execute. Growth of the vector moves the shared pointers, not the textures.
            held.push_back(Resolve(batch.texture, globals));
            const Material* material = batch.texture.kind == UiTexture::Kind::GlyphAtlas ? text : sprites;
            BatchVertex* out = draw.AddIndexed({material, held.back().get(), nullptr}, Primitive::Triangles,
                                               static_cast<int>(high - low + 1), local.data(),
                                               static_cast<int>(local.size()));
            for (uint32_t i = low; i <= high; ++i) {
                const UiVertex& v = list.vertices[i];
                *out++ = {{v.position.x, v.position.y, 0}, v.uv, DrawList::PackColor(v.color)};
            }
        }
    }
    if (draw.IsEmpty()) return;
    const float width = static_cast<float>(Input::ScreenWidth()),
                height = static_cast<float>(Input::ScreenHeight());
    // The projection below maps one unit to one pixel only if the viewport covers the full screen,
    // whatever was set before.
    gpu::SetViewport(0, 0, Input::ScreenWidth(), Input::ScreenHeight());
    gpu::Execute(draw, Mat4::Ortho(0, width, 0, height, -1, 1), globals);
    // Drops the references now, so the overlay does not keep textures alive until the next frame.
    held.clear();
}

} // namespace rb::detail
