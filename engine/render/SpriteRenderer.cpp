/*
 * Draws a sprite as one textured quad, or as up to nine when sliced. Draw lays out column and row
 * edges in local units with matching uvs, counts the cells that have an area, asks the DrawList
 * for that many quads and fills them in world space. GetLocalBounds works from the same drawn size
 * and pivot, so the box follows the flips and the sliced size.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/Texture.h"
#include "engine/scene/Object.h"

#include <utility>

namespace rb {

Vec2 SpriteRenderer::DrawnSize() const {
    if (drawMode == SpriteDrawMode::Sliced) return size;
    return sprite ? sprite->Size() : Vec2{};
}

Bounds SpriteRenderer::GetLocalBounds() const {
    if (!sprite) return {};
    const Vec2 drawn = DrawnSize();
    const Vec2 pivot = sprite->Pivot();
    Vec2 lo{-drawn.x * pivot.x, -drawn.y * pivot.y};
    Vec2 hi = lo + drawn;
    // Mirroring about the pivot swaps and negates the ends: -1 to 3 becomes -3 to 1. The exchange
    // hands over the old hi.x while storing the new one.
    if (flipX) lo.x = -std::exchange(hi.x, -lo.x);
    if (flipY) lo.y = -std::exchange(hi.y, -lo.y);
    return Bounds::FromMinMax(Vec3(lo), Vec3(hi));
}

void SpriteRenderer::Draw(DrawList& list, const Camera&) const {
    if (!sprite) return;
    const Mat4 toWorld = GetTransform().LocalToWorldMatrix();
    const uint32_t packed = DrawList::PackColor(color);
    const Vec4 uv = sprite->UvRect();
    const Vec2 drawn = DrawnSize();
    const Vec2 pivot = sprite->Pivot();
    const Vec2 origin{-drawn.x * pivot.x, -drawn.y * pivot.y};
    const float fx = flipX ? -1.0f : 1.0f, fy = flipY ? -1.0f : 1.0f;

    // Column and row edges in local units and uvs: one cell for simple, three by three for sliced.
    float xs[4], ys[4], us[4], vs[4];
    int cells = 1;
    xs[0] = origin.x, xs[1] = origin.x + drawn.x;
    ys[0] = origin.y, ys[1] = origin.y + drawn.y;
    us[0] = uv.x, us[1] = uv.z, vs[0] = uv.y, vs[1] = uv.w;
    if (drawMode == SpriteDrawMode::Sliced) {
        cells = 3;
        const Vec4 b = sprite->Border();
        const float ppu = sprite->PixelsPerUnit();
        const float tw = float(sprite->GetTexture()->Width()), th = float(sprite->GetTexture()->Height());
        // Borders shrink together when the size is smaller than both of them.
        const float left = b.x / ppu, right = b.z / ppu, bottom = b.y / ppu, top = b.w / ppu;
        // Borders of 2 and 2 on a width of 2 give 0.5, so each is drawn 1 wide and the middle
        // column has no width left.
        const float kx = left + right > drawn.x && left + right > 0 ? drawn.x / (left + right) : 1;
        const float ky = bottom + top > drawn.y && bottom + top > 0 ? drawn.y / (bottom + top) : 1;
        xs[0] = origin.x, xs[1] = origin.x + left * kx, xs[2] = origin.x + drawn.x - right * kx,
        xs[3] = origin.x + drawn.x;
        ys[0] = origin.y, ys[1] = origin.y + bottom * ky, ys[2] = origin.y + drawn.y - top * ky,
        ys[3] = origin.y + drawn.y;
        // The uvs keep the full border, so a shrunk border is squeezed rather than cropped.
        us[0] = uv.x, us[1] = uv.x + b.x / tw, us[2] = uv.z - b.z / tw, us[3] = uv.z;
        vs[0] = uv.y, vs[1] = uv.y + b.y / th, vs[2] = uv.w - b.w / th, vs[3] = uv.w;
    }
    int quadCount = 0;
    // This test must match the one in the filling loop: v has room for just the quads counted
    // here.
    for (int row = 0; row < cells; ++row)
        for (int col = 0; col < cells; ++col)
            if (xs[col + 1] > xs[col] && ys[row + 1] > ys[row]) ++quadCount;
    BatchVertex* v = list.AddQuads(StateFor(sprite->GetTexture().get()), quadCount);
    for (int row = 0; row < cells; ++row)
        for (int col = 0; col < cells; ++col) {
            if (!(xs[col + 1] > xs[col] && ys[row + 1] > ys[row])) continue;
            auto corner = [&](int c, int r) {
                // The flip is applied last, so the edges above stay ascending for the size test
                // and a corner keeps its uv while its position mirrors.
                const Vec3 local{xs[c] * fx, ys[r] * fy, 0};
                return BatchVertex{toWorld.MultiplyPoint(local), {us[c], vs[r]}, packed};
            };
            *v++ = corner(col, row);
            *v++ = corner(col, row + 1);
            *v++ = corner(col + 1, row + 1);
            *v++ = corner(col + 1, row);
        }
}

} // namespace rb
