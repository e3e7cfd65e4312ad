#include "engine/ui/UiSprites.h"

#include "engine/assets/Assets.h"

#include <map>

namespace rb {

namespace {
std::map<std::string, UiSprite, std::less<>>& Registered() {
    static std::map<std::string, UiSprite, std::less<>> sprites;
    return sprites;
}

uint32_t BigEndian32(const std::vector<uint8_t>& bytes, size_t at) {
    return (uint32_t(bytes[at]) << 24) | (uint32_t(bytes[at + 1]) << 16) | (uint32_t(bytes[at + 2]) << 8) |
           uint32_t(bytes[at + 3]);
}
} // namespace

void UiSprites::Register(const std::string& name, UiSprite sprite) { Registered()[name] = std::move(sprite); }

bool UiSprites::Find(std::string_view name, UiSprite& out, std::string& error) {
    auto& sprites = Registered();
    if (auto it = sprites.find(name); it != sprites.end()) {
        out = it->second;
        return true;
    }
    std::string path = std::string(name) + ".png";
    std::vector<uint8_t> bytes;
    if (!Assets::ReadBytes(path, bytes, error)) return false;
    // The size is in the IHDR chunk, which a PNG must start with.
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 24 || !std::equal(signature, signature + 8, bytes.begin()) ||
        std::string(bytes.begin() + 12, bytes.begin() + 16) != "IHDR") {
        error = path + ": not a PNG image";
        return false;
    }
    UiSprite sprite;
    sprite.texture = path;
    sprite.size = {static_cast<float>(BigEndian32(bytes, 16)), static_cast<float>(BigEndian32(bytes, 20))};
    sprites[std::string(name)] = sprite;
    out = sprite;
    return true;
}

bool FieldCodec<UiSpriteRef>::Read(const DataNode& n, UiSpriteRef& out, LoadContext& ctx) {
    if (n.IsNull()) {
        out = {};
        return true;
    }
    if (!n.IsString()) return ctx.Fail("expected a sprite name, found " + n.Describe()), false;
    out.name = n.AsString();
    return true;
}

} // namespace rb
