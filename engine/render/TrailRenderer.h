#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/detail/Strip.h"

#include <vector>

namespace rb {

// A band behind a moving object. Each LateUpdate records the object's world position when it
// has moved at least minVertexDistance from the last point, and drops points older than `time`
// seconds; the drawn band runs from the oldest point to the object's current position.
class TrailRenderer : public Renderer {
public:
    float time = 1;
    float minVertexDistance = 0.1f;
    float startWidth = 1; // at the object
    float endWidth = 0;   // at the oldest point
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool emitting = true;
    std::shared_ptr<Texture> texture;

    // Recorded points, oldest first.
    int PositionCount() const { return static_cast<int>(points.size()); }
    Vec3 GetPosition(int index) const;
    void Clear() { points.clear(); }
    void AddPosition(const Vec3& position);

    void LateUpdate() override;
    Bounds GetBounds() const override;
    Bounds GetLocalBounds() const override;
    void Draw(DrawList& list, const Camera& camera) const override;

private:
    struct Point {
        Vec3 position;
        double time;
    };
    // The object's position, then the points newest first, in a buffer reused every frame.
    const std::vector<Vec3>& Band() const;
    std::vector<Point> points;
    mutable detail::StripGeometry geometry;
    mutable std::vector<Vec3> band;
};

} // namespace rb
