#pragma once

#include "engine/math/Color.h"
#include "engine/tween/TweenBuilder.h"
#include "engine/tween/Tweens.h"

namespace rb {

class Object;

// Colour tweens on whatever draws an object: its sprite, world text or UI graphic (the first one
// found, in that order). Like the transform tweens they start from the current colour, are keyed
// by the object, and end silently once it is destroyed. Give these builders no setter of their own.
TweenBuilder<Color> ColorTo(Object& object, const Color& color, float duration,
                            Tweens& tweens = Tweens::Instance());
// The alpha alone; the other channels keep whatever they are.
TweenBuilder<float> AlphaTo(Object& object, float alpha, float duration, Tweens& tweens = Tweens::Instance());

} // namespace rb
