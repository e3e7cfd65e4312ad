/*
 * Turns a sprite name into its texture path, region, size and border, and reads such names from
 * data nodes. Find tries one process-wide map that registered and loaded sprites share, then the
 * names already refused, and loads through the renderer only when both miss. Either outcome of a
 * load is stored, so a name reaches Sprite::Load at most once.
 */
#include "engine/ui/UiSprites.h"

#include "engine/render/Sprite.h"

#include <map>

namespace rb {

namespace {
std::map<std::string, UiSprite, std::less<>>& Registered() {
    static std::map<std::string, UiSprite, std::less<>> sprites;
    return sprites;
}
} // namespace

void UiSprites::Register(const std::string& name, UiSprite sprite) { Registered()[name] = std::move(sprite); }

bool UiSprites::Find(std::string_view name, UiSprite& out, std::string& error) {
    auto& sprites = Registered();
    // Checked before the refusals, so a name registered after it was refused is still found.
    if (auto it = sprites.find(name); it != sprites.end()) {
        out = it->second;
        return true;
    }
    // A missing sprite is asked for every frame it would draw: remember the refusal.
    static std::map<std::string, std::string, std::less<>> refused;
    if (auto it = refused.find(name); it != refused.end()) {
        error = it->second;
        return false;
    }
    // The renderer's sprite file (picture plus optional settings) says where it sits and its border.
    std::shared_ptr<Sprite> loaded = Sprite::Load(name, error);
    if (!loaded) {
        refused[std::string(name)] = error;
        return false;
    }
    UiSprite sprite;
    sprite.texture = std::string(name) + ".png";
    Vec4 uv = loaded->UvRect();
    // UvRect gives two corners while Rect wants a corner and a size: (0.25, 0.5, 0.75, 1) becomes
    // {0.25, 0.5, 0.5, 0.5}.
    sprite.uv = {uv.x, uv.y, uv.z - uv.x, uv.w - uv.y};
    sprite.size = loaded->TextureRect().Size();
    const Vec4& border = loaded->Border();
    sprite.borderLeft = border.x;
    sprite.borderBottom = border.y;
    sprite.borderRight = border.z;
    sprite.borderTop = border.w;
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
