/*
 * Compares the rope's rest-length factor, not its measured length, with a target.
 */
#include "physics/rope_goals/CompleteOnRopeLen.h"

#include "engine/scene/Object.h"
#include "physics/rope2d/Rope2D.h"

namespace rb {

void CompleteOnRopeLen::Awake() { _rope = GetComponent<Rope2D>(); }

bool CompleteOnRopeLen::IsCompleted() const {
    const Rope2D* rope = _rope.Get();
    if (!rope) return false;
    // This flag wins when both are set; with neither, the result stays false.
    if (EqualOrLess) return rope->restLenK <= targetLen;
    return EqualOrMore && rope->restLenK >= targetLen;
}

} // namespace rb
