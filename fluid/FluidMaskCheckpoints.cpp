#include "fluid/FluidMaskCheckpoints.h"

#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace rb {

namespace {

// The grid follows the object's scale: 10 units of its own frame a cell. A zero or non-finite scale
// would overflow the conversion; such a grid gets the smallest cell.
int CellSizeFor(float localScaleX) {
    const float cell = std::nearbyint(10 / localScaleX);
    return std::isfinite(cell) && std::fabs(cell) < 1.0e6f ? static_cast<int>(cell) : 1;
}

} // namespace

void FluidMaskCheckpoints::Start() {
    _fluidCheckpoints.emplace(CellSizeFor(GetTransform().LocalScale().x));
    const PolygonCollider2D* polygon = GetComponent<PolygonCollider2D>();
    if (!polygon) return;
    for (int p = 1; p < polygon->PathCount(); ++p) {
        const std::vector<Vec2>& path = polygon->GetPath(p);
        if (path.size() <= 3) continue;
        for (size_t k = 0; k < path.size(); ++k) {
            const Vec2 b = path[k], a = path[(k + 1) % path.size()];
            _fluidCheckpoints->AddCheckPoint(b);
            const Vec2 d = a - b;
            const float length = std::sqrt(d.x * d.x + d.y * d.y);
            // A spacing of 0 or less would ask for endless points along the edge.
            if (minDistance <= 0 || length <= minDistance) continue;
            const int extra = static_cast<int>(std::nearbyint(length / minDistance));
            const float gap = length / static_cast<float>(extra + 1);
            for (int j = 1; j <= extra; ++j)
                _fluidCheckpoints->AddCheckPoint(b + d * (gap * static_cast<float>(j) / length));
        }
    }
}

void FluidMaskCheckpoints::Update() {
    if (_fluidCheckpoints) _fluidCheckpoints->UpdateCheckPoints(&GetTransform());
}

} // namespace rb
