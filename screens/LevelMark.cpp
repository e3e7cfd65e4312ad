/*
 * Maps a state to an animator clip and plays it. Setting and changing differ only for completed
 * and next; future uses the same clip both ways.
 */
#include "screens/LevelMark.h"

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/scene/Object.h"

namespace rb {

void LevelMark::InitState(LevelMarkState state) {
    Enter(state, "level_mark_set_future", "level_mark_set_completed", "level_mark_set_next");
}

void LevelMark::ShowStateChange(LevelMarkState state) {
    Enter(state, "level_mark_set_future", "level_mark_show_completed", "level_mark_show_next");
}

void LevelMark::Enter(LevelMarkState state, const char* future, const char* completed, const char* next) {
    const char* clip = nullptr;
    switch (state) {
    case LevelMarkState::Future:
        clip = future;
        break;
    case LevelMarkState::Completed:
        clip = completed;
        break;
    case LevelMarkState::Next:
        clip = next;
        break;
    }
    // A value outside the enum is logged, and the mark keeps its former state and look.
    if (!clip) {
        Log::Error("{}: LevelMark: no state {}", GetObject().Path(), static_cast<int>(state));
        return;
    }
    if (Animator* animator = GetComponent<Animator>()) animator->Play(clip);
    // Recorded even when there is no animator to play the clip.
    currentState = state;
}

} // namespace rb
