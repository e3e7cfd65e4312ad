/*
 * Checks for a pointer release in LateUpdate and leaves the placing to a routine that waits two
 * frames.
 */
#include "blocks/PlaceToTargetAfterTouch.h"

#include "engine/input/Input.h"
#include "engine/scene/Object.h"

namespace rb {

void PlaceToTargetAfterTouch::LateUpdate() {
    Object* goal = target.Get();
    if (!goal || !Input::WasPointerReleasedThisFrame()) return;
    // Within 0.01 the object counts as placed, so OnPlace is not raised.
    if (Vec3::Distance(GetTransform().Position(), goal->GetTransform().Position()) > 0.01f)
        StartRoutine(PlaceAfterTwoFrames());
}

Routine PlaceToTargetAfterTouch::PlaceAfterTwoFrames() {
    co_await EndOfFrame();
    co_await EndOfFrame();
    // The target is resolved again because it may have gone during the wait.
    Object* goal = target.Get();
    if (!IsActiveAndEnabled() || !goal) co_return;
    GetTransform().SetPosition(goal->GetTransform().Position());
    OnPlace.Invoke();
}

void PlaceToTargetAfterTouch::OnLevelCompleted() {
    // Disabling also makes a routine that is still waiting end without placing or raising OnPlace.
    SetEnabled(false);
    if (Object* goal = target.Get(); goal && !DoNotIfLevelComplete)
        GetTransform().SetPosition(goal->GetTransform().Position());
}

} // namespace rb
