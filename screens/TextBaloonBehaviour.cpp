/*
 * Works out scale and typed text afresh from the clip time, keeping nothing between frames, so a
 * jump backwards or a skipped frame still gives the right picture.
 */
#include "screens/TextBaloonBehaviour.h"

#include "engine/math/Vec3.h"
#include "engine/scene/Transform.h"
#include "screens/TextBaloon.h"

#include <algorithm>

namespace rb {

void TextBaloonBehaviour::ProcessFrame(float a) {
    TextBaloon* b = baloon.Get();
    if (!b) return;
    float scale = a < showBaloonDuration ? TextBaloon::PopScale(a / showBaloonDuration) : 1.f;
    // Overrides a pop-in still under way; 0.1 s after hideTime the scale is 1 - 0.4 = 0.6.
    if (a > hideTime) scale = 1 - std::clamp((a - hideTime) * 4, 0.f, 1.f);
    b->GetTransform().SetLocalScale(Vec3::One() * scale);
    b->ShowText(text, showTextDuration > 0 ? a / showTextDuration : 1.f);
}

} // namespace rb
