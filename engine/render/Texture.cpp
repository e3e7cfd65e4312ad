/*
 * Builds 2D textures in CPU memory from a size, a bitmap or a PNG, and lets callers read and edit
 * their texels. No upload happens here: SetPixel and Replace raise `version`, the sampling setters
 * raise `params`, and the GPU side compares both counters with what it last sent. Load shares
 * living textures through a cache of weak references, and the FieldCodec turns a scene field into
 * such a Load.
 */
#include "engine/render/Texture.h"

#include "engine/assets/Assets.h"
#include "engine/render/Bitmap.h"
#include "engine/render/detail/GpuDevice.h"

#include <algorithm>
#include <map>

namespace rb {

namespace {
// Rounds to the nearest step rather than down: 0.5 becomes 127.5 + 0.5 = 128. Values outside 0 to
// 1 are clamped first.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
// Depth yields 0, so such a texture has an empty pixel buffer; GetPixel and SetPixel test for
// that.
int BytesPerTexel(TextureFormat format) {
    switch (format) {
    case TextureFormat::RGBA8:
        return 4;
    case TextureFormat::R8:
        return 1;
    case TextureFormat::Depth:
        break;
    }
    return 0;
}
} // namespace

Texture::Texture(int width, int height, TextureFormat format)
    : width(std::max(1, width)), height(std::max(1, height)), format(format) {
    static uint64_t nextSerial = 0;
    serial = ++nextSerial;
    // this->width is the clamped size; the bare name would be the raw argument.
    pixels.assign(static_cast<size_t>(this->width) * this->height * BytesPerTexel(format), 0);
}

Texture::~Texture() { gpu::ReleaseTexture(gpu); }

std::shared_ptr<Texture> Texture::Create(int width, int height, TextureFormat format) {
    return std::shared_ptr<Texture>(new Texture(width, height, format));
}

std::shared_ptr<Texture> Texture::FromImage(const Bitmap& image) {
    auto texture = Create(image.width, image.height);
    const size_t row = static_cast<size_t>(image.width) * 4;
    // Flips the rows: with height 4, row 0 is copied from image row 3.
    for (int y = 0; y < image.height; ++y)
        std::copy_n(&image.rgba[static_cast<size_t>(image.height - 1 - y) * row], row,
                    &texture->pixels[y * row]);
    return texture;
}

std::shared_ptr<Texture> Texture::Load(std::string_view contentPath, std::string& error) {
    // Weak references let a texture die with its last user; the next successful load replaces the
    // dead entry. Failures are not cached, so they are tried again.
    static std::map<std::string, std::weak_ptr<Texture>, std::less<>> cache;
    if (auto it = cache.find(contentPath); it != cache.end())
        if (auto alive = it->second.lock()) return alive;
    std::vector<uint8_t> bytes;
    if (!Assets::ReadBytes(contentPath, bytes, error)) return nullptr;
    Bitmap image;
    if (!Bitmap::DecodePng(bytes, std::string(contentPath), image, error)) return nullptr;
    auto texture = FromImage(image);
    cache[std::string(contentPath)] = texture;
    return texture;
}

std::shared_ptr<Texture> Texture::White() {
    static std::shared_ptr<Texture> white = [] {
        auto t = Create(1, 1);
        t->SetPixel(0, 0, Color::White());
        t->SetFilter(FilterMode::Point);
        return t;
    }();
    return white;
}

void Texture::SetFilter(FilterMode mode) {
    filter = mode;
    ++params;
}

void Texture::SetWrap(WrapMode mode) {
    wrap = mode;
    ++params;
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height || pixels.empty()) return Color::Clear();
    const size_t i = static_cast<size_t>(y) * width + x;
    if (format == TextureFormat::R8) {
        float v = pixels[i] / 255.0f;
        return {v, v, v, v};
    }
    const uint8_t* p = &pixels[i * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width || y >= height || pixels.empty()) return;
    const size_t i = static_cast<size_t>(y) * width + x;
    // R8 keeps only alpha; GetPixel returns it in all four channels.
    if (format == TextureFormat::R8) {
        pixels[i] = ToByte(c.a);
    } else {
        uint8_t* p = &pixels[i * 4];
        p[0] = ToByte(c.r);
        p[1] = ToByte(c.g);
        p[2] = ToByte(c.b);
        p[3] = ToByte(c.a);
    }
    ++version;
}

void Texture::Replace(int newWidth, int newHeight, std::vector<uint8_t> texels) {
    // A size mismatch leaves the texture untouched, version included.
    if (texels.size() != static_cast<size_t>(newWidth) * newHeight * BytesPerTexel(format)) return;
    width = newWidth;
    height = newHeight;
    pixels = std::move(texels);
    ++version;
}

bool FieldCodec<std::shared_ptr<Texture>>::Read(const DataNode& n, std::shared_ptr<Texture>& out,
                                                LoadContext& ctx) {
    if (n.IsNull()) {
        out.reset();
        return true;
    }
    if (!n.IsString()) return ctx.Fail("expected a texture path, found " + n.Describe()), false;
    std::string error;
    // A failed load also clears the previous value of out.
    out = Texture::Load(n.AsString(), error);
    if (!out) ctx.Fail(error);
    return out != nullptr;
}

} // namespace rb
