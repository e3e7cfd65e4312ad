#pragma once

#include "engine/math/Color.h"
#include "engine/scene/FieldCodec.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rb {

struct Bitmap;

// Depth: the depth half of a render texture, GPU only.
enum class TextureFormat { RGBA8, R8, Depth };
// Scene files name a texture's colour format.
template <> struct EnumNames<TextureFormat> {
    static constexpr std::pair<const char*, TextureFormat> values[] = {
        {"RGBA8", TextureFormat::RGBA8}, {"R8", TextureFormat::R8}, {"Depth", TextureFormat::Depth}};
};
enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

// A 2D texture: pixels kept on the CPU (readable, e.g. for alpha tests) and uploaded to the GPU
// when first drawn after a change. Rows run bottom to top: pixel (0, 0) is the lower-left corner.
// Works without a GPU context; only drawing needs one.
class Texture {
public:
    // Cleared to transparent black.
    static std::shared_ptr<Texture> Create(int width, int height,
                                           TextureFormat format = TextureFormat::RGBA8);
    static std::shared_ptr<Texture> FromImage(const Bitmap& image);
    // A PNG under the content folder ("images/box.png"), shared while in use.
    static std::shared_ptr<Texture> Load(std::string_view contentPath, std::string& error);
    // A shared 1x1 white texture: what an untextured draw samples.
    static std::shared_ptr<Texture> White();

    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Unique per texture, in creation order: a stable key for batching.
    uint64_t Serial() const { return serial; }
    int Width() const { return width; }
    int Height() const { return height; }
    TextureFormat Format() const { return format; }
    FilterMode Filter() const { return filter; }
    void SetFilter(FilterMode mode);
    WrapMode Wrap() const { return wrap; }
    void SetWrap(WrapMode mode);

    // Out of range reads give transparent black. An R8 texel reads as (v, v, v, v).
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    // Raw texels, 4 or 1 bytes each; call MarkChanged after writing through EditPixels.
    const std::vector<uint8_t>& Pixels() const { return pixels; }
    std::vector<uint8_t>& EditPixels() { return pixels; }
    // Replaces size and texels at once (e.g. a growing glyph atlas).
    void Replace(int newWidth, int newHeight, std::vector<uint8_t> texels);
    void MarkChanged() { ++version; }
    uint64_t Version() const { return version; }
    // Changes with the filter or wrap mode.
    uint64_t ParamsVersion() const { return params; }

    // The GPU side, managed by the renderer.
    struct GpuState {
        uint32_t id = 0;
        uint32_t generation = 0;
        uint64_t uploadedVersion = 0;
        uint64_t uploadedParams = 0;
    };
    GpuState& Gpu() const { return gpu; }
    virtual bool IsRenderTexture() const { return false; }

protected:
    Texture(int width, int height, TextureFormat format);

    int width;
    int height;
    TextureFormat format;
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Clamp;
    std::vector<uint8_t> pixels;
    uint64_t version = 1;
    uint64_t params = 1;
    uint64_t serial;
    mutable GpuState gpu;
};

// A texture field names a PNG by content path: "images/stripe.png"; null for none.
template <> struct FieldCodec<std::shared_ptr<Texture>> {
    static bool Read(const DataNode& n, std::shared_ptr<Texture>& out, LoadContext& ctx);
};

} // namespace rb
