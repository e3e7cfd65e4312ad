/*
 * Starts a scale tween, slow at both ends, when the completion callback arrives.
 */
#include "blocks/OnComplete_ScaleTo.h"

#include "engine/scene/Object.h"
#include "engine/tween/ObjectTweens.h"

namespace rb {

void OnComplete_ScaleTo::OnLevelCompleted() {
    ScaleTo(GetObject(), scaleTo, scaleTime).SetEase(Ease::InOutSine);
}

} // namespace rb
