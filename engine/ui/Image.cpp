/*
 * Resolves the sprite by name and builds the image's geometry as one quad, a grid of up to nine,
 * or a fan of triangles. PopulateMesh picks the builder from type, and AddFilled passes radial
 * fills on to AddRadial. Each builder cuts positions and texture coordinates by matching shares,
 * so a partial fill reveals the picture instead of squeezing it. GetSprite is the common lookup
 * for size, texture and mesh, and its failure falls back to a plain quad or an empty texture.
 */
#include "engine/ui/Image.h"

#include "engine/log/Log.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace rb {

namespace {
constexpr float kDegrees = 3.14159265358979f / 180.0f;

// Where a ray from the centre at this angle leaves the square [-1, 1]^2.
Vec2 SquareEdgePoint(float degrees) {
    Vec2 d{std::cos(degrees * kDegrees), std::sin(degrees * kDegrees)};
    // Dividing by the larger component moves the point onto the edge: 45 degrees gives (0.71,
    // 0.71), which becomes the corner (1, 1). For a unit vector that component is at least about
    // 0.71, so it is never zero.
    float reach = std::max(std::fabs(d.x), std::fabs(d.y));
    return d / reach;
}

float Wrap360(float degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 and needs the added turn to become 270.
    float r = std::fmod(degrees, 360.0f);
    return r < 0 ? r + 360.0f : r;
}
} // namespace

void Image::SetSprite(std::string name) { sprite.name = std::move(name); }

void Image::SetFillAmount(float value) { fillAmount = std::clamp(value, 0.0f, 1.0f); }

bool Image::GetSprite(UiSprite& out) const {
    if (sprite.IsEmpty()) return false;
    std::string error;
    if (UiSprites::Find(sprite.name, out, error)) return true;
    // Texture and PopulateMesh both come through here, so a missing name is logged once and not
    // again until a different name fails.
    if (reportedMissing != sprite.name) {
        Log::Warning("Image on {}: {}", GetObject().Path(), error);
        reportedMissing = sprite.name;
    }
    return false;
}

void Image::SetNativeSize() {
    UiSprite picture;
    RectTransform* rect = GetRectTransform();
    if (!rect || !GetSprite(picture)) return;
    // With both anchors on one point the size no longer depends on the parent, and sizeDelta is
    // the size itself.
    rect->SetAnchors(rect->anchorMin, rect->anchorMin);
    rect->SetSizeDelta(picture.size);
}

UiTexture Image::Texture() const {
    UiSprite picture;
    if (!GetSprite(picture)) return {};
    return {UiTexture::Kind::Image, picture.texture};
}

void Image::PopulateMesh(UiMesh& mesh) {
    const RectTransform* rect = GetRectTransform();
    if (!rect) return;
    Rect area = rect->GetRect();
    UiSprite picture;
    bool hasSprite = GetSprite(picture);
    Rect uv = hasSprite ? picture.uv : Rect{0, 0, 1, 1};
    switch (type) {
    case Type::Simple:
        mesh.AddQuad(area, uv, color);
        break;
    case Type::Sliced:
        // Without a border there is nothing to keep unstretched, so a single quad gives the same
        // picture.
        if (hasSprite && picture.HasBorder())
            AddSliced(mesh, area, picture);
        else
            mesh.AddQuad(area, uv, color);
        break;
    case Type::Filled:
        AddFilled(mesh, area, uv);
        break;
    }
}

void Image::AddSliced(UiMesh& mesh, const Rect& area, const UiSprite& picture) const {
    // Borders larger than the rectangle shrink in proportion so the corners still meet.
    float left = picture.borderLeft, right = picture.borderRight;
    float bottom = picture.borderBottom, top = picture.borderTop;
    // Borders of 30 and 10 in a width of 20 are scaled by 0.5 to 15 and 5, leaving a middle column
    // of zero width. The second test avoids dividing by zero.
    if (left + right > area.width && left + right > 0) {
        float s = area.width / (left + right);
        left *= s;
        right *= s;
    }
    if (bottom + top > area.height && bottom + top > 0) {
        float s = area.height / (bottom + top);
        bottom *= s;
        top *= s;
    }
    const Rect& uv = picture.uv;
    // A sprite without a size would divide by zero in the texture coordinates below.
    float spriteW = picture.size.x > 0 ? picture.size.x : 1,
          spriteH = picture.size.y > 0 ? picture.size.y : 1;
    float xs[4] = {area.x, area.x + left, area.x + area.width - right, area.x + area.width};
    float ys[4] = {area.y, area.y + bottom, area.y + area.height - top, area.y + area.height};
    // These use the sprite's own borders, not the shrunk ones, so a shrunk corner still shows the
    // whole corner of the picture.
    float us[4] = {uv.x, uv.x + picture.borderLeft / spriteW * uv.width,
                   uv.x + uv.width - picture.borderRight / spriteW * uv.width, uv.x + uv.width};
    float vs[4] = {uv.y, uv.y + picture.borderBottom / spriteH * uv.height,
                   uv.y + uv.height - picture.borderTop / spriteH * uv.height, uv.y + uv.height};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            // Zero borders and fully shrunk middles leave empty cells, which add no geometry.
            if (cell.width <= 0 || cell.height <= 0) continue;
            mesh.AddQuad(cell, {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, color);
        }
}

void Image::AddFilled(UiMesh& mesh, const Rect& area, const Rect& uv) const {
    float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (!(amount > 0)) return; // also refuses NaN
    if (fillMethod == FillMethod::Radial360) {
        AddRadial(mesh, area, uv, amount);
        return;
    }
    Rect a = area, t = uv;
    // For the straight fills any origin other than 1 counts as the near side, left or bottom.
    bool fromFarSide = fillOrigin == 1;
    if (fillMethod == FillMethod::Horizontal) {
        if (fromFarSide) {
            // The shift must use the full width, before it is cut: at 200 wide and amount 0.25 the
            // quad moves by 150 and is then 50 wide, ending at the right edge.
            a.x += a.width * (1 - amount);
            t.x += t.width * (1 - amount);
        }
        a.width *= amount;
        t.width *= amount;
    } else {
        if (fromFarSide) {
            a.y += a.height * (1 - amount);
            t.y += t.height * (1 - amount);
        }
        a.height *= amount;
        t.height *= amount;
    }
    mesh.AddQuad(a, t, color);
}

void Image::AddRadial(UiMesh& mesh, const Rect& area, const Rect& uv, float amount) const {
    static const float originAngles[4] = {270, 0, 90, 180}; // bottom, right, top, left
    // The clamp keeps an out-of-range origin inside the table.
    float start = originAngles[std::clamp(fillOrigin, 0, 3)];
    float sweep = amount * 360.0f;
    float turn = fillClockwise ? -1.0f : 1.0f;

    // The fan's rim: the start ray, each corner the sweep passes, the end ray.
    std::vector<std::pair<float, Vec2>> rim;
    rim.push_back({0, SquareEdgePoint(start)});
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        // Degrees travelled from the start to this corner in the fill's direction: clockwise from
        // 270, corner 225 lies at 45 and corner 315 at 315.
        float along = Wrap360((corner - start) * turn);
        // Strict limits avoid a double point where the sweep ends exactly on a corner, since the
        // end ray adds that one.
        if (along > 0 && along < sweep) rim.push_back({along, SquareEdgePoint(corner)});
    }
    // Corners were tested in order of angle, but the fan needs them in order of travel. The start
    // ray stays first, and the end ray goes in after the sort.
    std::sort(rim.begin() + 1, rim.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    rim.push_back({sweep, SquareEdgePoint(start + turn * sweep)});

    Vec2 centre = area.Center(), half = area.Size() * 0.5f;
    Vec2 uvCentre = uv.Center(), uvHalf = uv.Size() * 0.5f;
    // Maps the square from -1 to 1 onto both the rectangle and its texture area, so the two stay
    // matched.
    auto add = [&](Vec2 unit) {
        return mesh.AddVertex({centre.x + unit.x * half.x, centre.y + unit.y * half.y},
                              {uvCentre.x + unit.x * uvHalf.x, uvCentre.y + unit.y * uvHalf.y}, color);
    };
    // Every triangle shares this centre vertex and joins two neighbouring rim points. A full turn
    // has the start, four corners and an end on top of the start, which makes five triangles.
    uint32_t hub = add({0, 0});
    uint32_t previous = add(rim[0].second);
    for (size_t i = 1; i < rim.size(); ++i) {
        uint32_t next = add(rim[i].second);
        // Counter-clockwise winding whichever way the fill turns.
        if (fillClockwise)
            mesh.AddTriangle(hub, next, previous);
        else
            mesh.AddTriangle(hub, previous, next);
        previous = next;
    }
}

} // namespace rb
