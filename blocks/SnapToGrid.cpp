#include "blocks/SnapToGrid.h"

#include "engine/input/Input.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace rb {

float SnapToGrid::Snap(float value, int snap) {
    if (snap == 0) return value;
    // nearbyint rounds half to even in the default rounding mode.
    return std::nearbyint(value / static_cast<float>(snap)) * static_cast<float>(snap);
}

void SnapToGrid::Update() {
    if (Input::IsPointerHeld()) return;
    Transform& t = GetTransform();
    Vec3 p = t.Position();
    t.SetPosition({Snap(p.x, snapX), Snap(p.y, snapY), p.z});
}

} // namespace rb
