/*
 * Each Update checks arrival, picks the next target, then eases position and rotation towards it.
 */
#include "blocks/Move.h"

#include "engine/scene/Transform.h"

namespace rb {

// Fewer orientations than points keep the last one given (none: unturned).
Vec3 Move::OrientAt(int index) const {
    if (orients.empty()) return {};
    return orients[index < static_cast<int>(orients.size()) ? index : orients.size() - 1];
}

void Move::Start() {
    indexp = indexo = 0;
    if (!points.empty()) targetPos = points[0];
    targetOr = OrientAt(0);
}

void Move::Update() {
    if (points.empty()) return;
    Transform& t = GetTransform();
    currentPosiition = t.Position();
    // Compares squares: an accuracy of 25 means closer than 5 units, and 0 is never met.
    if ((currentPosiition - targetPos).SqrLength() < accuracy) {
        int count = static_cast<int>(points.size());
        // indexp stays on the last point here, so every later arrival picks points[0] again and
        // the object rests there.
        if (indexp + 1 == count) {
            targetPos = points[0];
        } else {
            ++indexp;
            targetPos = points[indexp];
        }
        // Stops at the last index, so the final orientation is kept on the way back.
        if (indexo + 1 != count) ++indexo;
        targetOr = OrientAt(indexo);
    }
    t.SetPosition(Vec3::Lerp(currentPosiition, targetPos, 0.01f));
    t.SetRotation(Quat::Nlerp(t.Rotation(), Quat::Euler(targetOr), 0.01f));
}

} // namespace rb
