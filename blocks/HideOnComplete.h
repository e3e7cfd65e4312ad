#pragma once

#include "blocks/CompletionReaction.h"

namespace rb {

// Hides its object when the win animation starts: fluid squares shrink away and a line fades out,
// each over 1 s, a text is switched off, anything else is deactivated.
class HideOnComplete : public CompletionReaction {
protected:
    void OnLevelCompleted() override;
};

} // namespace rb
