/*
 * Shows progress through the levels on a strip of marks that starts over when it is full.
 * ShowLevelProgress sets the strip as it was before the latest win, then ShowCurrentProgress
 * animates that win. Both read the same last completed index, so it has to stay unchanged between
 * the two calls.
 */
#include "screens/LevelsSequence.h"

#include "core/Game.h"
#include "core/LevelManager.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Object.h"
#include "engine/tween/ObjectTweens.h"
#include "screens/FinalLevelMark.h"
#include "screens/LevelMark.h"

#include <algorithm>

namespace rb {

namespace {

int LastCompletedLevelIndex() {
    Game* game = Game::Instance();
    return game && game->Levels ? game->Levels->LastCompletedLevelIndex() : -1;
}

} // namespace

// Wraps the index into the strip: with 5 marks, index 7 gives 7 % 5 = 2, the third mark. Callers
// test for an empty strip first, as a modulo by zero is undefined.
int LevelsSequence::CurrentMark() const {
    const int marks = static_cast<int>(levelMarks.size());
    return std::max(LastCompletedLevelIndex(), 0) % marks;
}

LevelMark* LevelsSequence::Mark(int index) const { return levelMarks[static_cast<size_t>(index)].Get(); }

void LevelsSequence::ShowLevelProgress() {
    GetObject().SetActive(true);
    if (!levelMarks.empty()) {
        const int r = CurrentMark();
        for (int j = 0; j < r; ++j)
            if (LevelMark* mark = Mark(j)) mark->InitState(LevelMarkState::Completed);
        if (LevelMark* mark = Mark(r)) mark->InitState(LevelMarkState::Next);
    }
    if (Animator* animator = GetComponent<Animator>()) animator->Play("level_sequence_show");
    // Truncating division: before the first completed level the multiplier is 2 as well.
    if (FinalLevelMark* last = finalLevelMark.Get()) last->SetPowerUp(LastCompletedLevelIndex() / 5 + 2);
}

void LevelsSequence::ShowCurrentProgress() {
    if (levelMarks.empty()) return;
    const int m = static_cast<int>(levelMarks.size());
    const int r = CurrentMark();
    for (int j = r + 1; j < m; ++j)
        if (LevelMark* mark = Mark(j)) mark->InitState(LevelMarkState::Future);
    if (LevelMark* mark = Mark(r)) mark->ShowStateChange(LevelMarkState::Completed);
    if (r < m - 1) {
        if (LevelMark* next = Mark(r + 1)) next->ShowStateChange(LevelMarkState::Next);
        return;
    }
    // The callback keeps a handle and looks it up again, so a final mark that is gone after the
    // wait is skipped.
    Handle<FinalLevelMark> last = finalLevelMark;
    DelayedCallFor(*this, 1, [last] {
        if (FinalLevelMark* mark = last.Get()) mark->ShowCompleted();
    });
}

void LevelsSequence::Hide() { GetObject().SetActive(false); }

} // namespace rb
