#pragma once

#include "blocks/CompletionReaction.h"

namespace rb {

// Activates its object when the win animation starts.
class ActivateOnComplete : public CompletionReaction {
protected:
    void OnLevelCompleted() override;
};

} // namespace rb
