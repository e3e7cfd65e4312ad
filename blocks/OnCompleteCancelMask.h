#pragma once

#include "blocks/CompletionReaction.h"

namespace rb {

// Lifts the mask of its masked sprite and masked text when the win animation starts.
class OnCompleteCancelMask : public CompletionReaction {
protected:
    void OnLevelCompleted() override;
};

} // namespace rb
