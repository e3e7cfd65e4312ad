/*
 * Compares one Euler angle with a goal whenever completion is asked for, and may start a turn onto
 * it.
 */
#include "blocks/CompleteOnAngle.h"

#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/vantrel/Vantrel.h"

#include <cstdlib>

namespace rb {

void CompleteOnAngle::Start() {
    if (Vantrel::Instance().GameConfig().simple_version > 0 && !IgnoreSimpleFlag) deltaAngle *= 2;
}

// Whole turns are ignored: 359.6 is cut to 359, and against angle 0 with delta 5, k = -1 gives 1,
// which passes. A difference equal to delta fails.
bool CompleteOnAngle::IsWithin(float degrees, int angle, int delta) {
    int a = static_cast<int>(degrees);
    for (int k = -10; k <= 9; ++k)
        if (std::abs(a - angle + 360 * k) < delta) return true;
    return false;
}

float CompleteOnAngle::TestedAngle() const {
    Vec3 euler = GetTransform().EulerAngles();
    return Y ? euler.y : X ? euler.x : euler.z;
}

bool CompleteOnAngle::IsCompleted() const {
    if (OnlyWhenNoTouches && Input::IsPointerHeld()) return false;
    if (!IsWithin(TestedAngle(), angle, deltaAngle)) return false;
    // Completion may be queried repeatedly, so the flag lets only the first success start the
    // tween.
    if (Pull && !_pulled) {
        _pulled = true;
        // The goal sits on the tested axis, the other two flat.
        float a = static_cast<float>(angle);
        Vec3 goal = Y ? Vec3{0, a, 0} : X ? Vec3{a, 0, 0} : Vec3{0, 0, a};
        RotateTo(GetObject(), goal, 0.5f);
    }
    return true;
}

} // namespace rb
