/*
 * Writes the multiplier as rich text, so 3 reads as a small x and a 3, and plays the done clip if
 * there is an animator.
 */
#include "screens/FinalLevelMark.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"

#include <string>

namespace rb {

void FinalLevelMark::SetPowerUp(int value) {
    if (Text* text = nextPowerUp.Get()) text->SetText("<size=30>x</size>" + std::to_string(value));
}

void FinalLevelMark::ShowCompleted() {
    if (Animator* animator = GetComponent<Animator>()) animator->Play("final_level_mark_done");
}

} // namespace rb
