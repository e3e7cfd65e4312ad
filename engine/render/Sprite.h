#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec4.h"
#include "engine/scene/FieldCodec.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rb {

class Texture;

// What a sprite is cut from and how it sits around its pivot.
struct SpriteSettings {
    Rect rect;                 // texels of the texture; empty: the whole texture
    Vec2 pivot{0.5f, 0.5f};    // share of the rect, from its lower-left corner
    float pixelsPerUnit = 1;   // texels per world unit
    Vec4 border;               // 9-slice borders in texels: left, bottom, right, top
    std::vector<Vec2> outline; // in texels from the rect's lower-left corner; empty: traced from alpha
};

// A rectangle of a texture placed around a pivot, with an outline for physics shapes. Loaded from
// "images/name.png" plus an optional "images/name.json" of settings:
// {"rect": [x, y, w, h], "pivot": [x, y], "pixelsPerUnit": n, "border": [l, b, r, t], "outline": [[x, y],
// ...]}.
class Sprite {
public:
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, const SpriteSettings& settings);
    // By content path without extension ("images/box"); shared while in use. Null with a message.
    static std::shared_ptr<Sprite> Load(std::string_view path, std::string& error);

    const std::string& Path() const { return path; }
    const std::shared_ptr<Texture>& GetTexture() const { return texture; }
    const Rect& TextureRect() const { return rect; }
    Vec2 Pivot() const { return pivot; }
    float PixelsPerUnit() const { return pixelsPerUnit; }
    // Left, bottom, right, top in texels.
    const Vec4& Border() const { return border; }
    // World-unit size of the whole rect.
    Vec2 Size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
    // Around the pivot, in world units (z extent 0).
    Bounds LocalBounds() const;
    // UVs of the rect's corners: (u0, v0, u1, v1).
    Vec4 UvRect() const;
    // Convex outline around the pivot in world units, counter-clockwise.
    const std::vector<Vec2>& Outline() const { return outline; }

private:
    Sprite() = default;
    std::shared_ptr<Texture> texture;
    std::string path;
    Rect rect;
    Vec2 pivot;
    float pixelsPerUnit = 1;
    Vec4 border;
    std::vector<Vec2> outline;
};

// A sprite field names the sprite by content path: "images/box"; null for none.
template <> struct FieldCodec<std::shared_ptr<Sprite>> {
    static bool Read(const DataNode& n, std::shared_ptr<Sprite>& out, LoadContext& ctx);
};

} // namespace rb
