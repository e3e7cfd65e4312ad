/*
 * Starts a rotation tween, slow at both ends, when the completion callback arrives.
 */
#include "blocks/OnComplete_RotateTo.h"

#include "engine/scene/Object.h"
#include "engine/tween/ObjectTweens.h"

namespace rb {

void OnComplete_RotateTo::OnLevelCompleted() {
    RotateTo(GetObject(), rotation, time).SetEase(Ease::InOutSine);
}

} // namespace rb
