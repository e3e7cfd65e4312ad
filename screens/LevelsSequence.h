#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

#include <vector>

namespace rb {

class FinalLevelMark;
class LevelMark;

// A strip of level marks that fills up as levels are completed, with a multiplier at its end
// (one more for every five levels).
class LevelsSequence : public Component {
public:
    std::vector<Handle<LevelMark>> levelMarks;
    Handle<FinalLevelMark> finalLevelMark;

    // The strip as it was before the last level: the marks done so far, the next one.
    void ShowLevelProgress();
    // Animates the last level into the strip: its mark completes and the next lights up, or the
    // final mark completes after a second when the strip is full.
    void ShowCurrentProgress();
    void Hide();

private:
    // The mark of the last completed level (with at least one mark); nothing completed counts as
    // the first mark.
    int CurrentMark() const;
    LevelMark* Mark(int index) const;
};

} // namespace rb
