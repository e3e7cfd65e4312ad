#pragma once

#include "blocks/CompletionReaction.h"
#include "core/FXType.h"

namespace rb {

// Plays an effect at its position when the win animation starts (Num, the default, plays none).
class OnCompleteEffect : public CompletionReaction {
public:
    FXType type = FXType::Num;

protected:
    void OnLevelCompleted() override;
};

} // namespace rb
