#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/detail/Strip.h"

#include <vector>

namespace rb {

enum class LineTextureMode { Stretch, Tile };
template <> struct EnumNames<LineTextureMode> {
    static constexpr std::pair<const char*, LineTextureMode> values[] = {
        {"Stretch", LineTextureMode::Stretch}, {"Tile", LineTextureMode::Tile}};
};

// A band through a list of points, width and colour blended from start to end. Stretch maps the
// texture once over the whole length; Tile repeats it every world unit (scale and scroll it with
// the material's "_MainTex" scale and offset). Points are world positions, or local ones when
// useWorldSpace is off.
class LineRenderer : public Renderer {
public:
    std::vector<Vec3> positions;
    bool useWorldSpace = true;
    float startWidth = 1;
    float endWidth = 1;
    Color startColor = Color::White();
    Color endColor = Color::White();
    LineTextureMode textureMode = LineTextureMode::Stretch;
    std::shared_ptr<Texture> texture; // "_MainTex" unless the material or block sets one

    int PositionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count) { positions.resize(static_cast<size_t>(count < 0 ? 0 : count)); }
    Vec3 GetPosition(int index) const;
    void SetPosition(int index, const Vec3& position);
    void SetPositions(std::vector<Vec3> points) { positions = std::move(points); }

    // The current band as triangles in the object's own space.
    void BakeMesh(Mesh& out) const;

    Bounds GetBounds() const override;
    Bounds GetLocalBounds() const override;
    void Draw(DrawList& list, const Camera& camera) const override;

private:
    // The points in world space, in a buffer reused from frame to frame.
    const std::vector<Vec3>& WorldPoints() const;
    detail::StripStyle Style() const;
    mutable detail::StripGeometry geometry;
    mutable std::vector<Vec3> worldPoints;
};

} // namespace rb
