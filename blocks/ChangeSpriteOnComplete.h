#pragma once

#include "blocks/CompletionReaction.h"

#include <memory>

namespace rb {

class Sprite;

// Its sprite renderer shows `sprite` when the win animation starts.
class ChangeSpriteOnComplete : public CompletionReaction {
public:
    std::shared_ptr<Sprite> sprite;

protected:
    void OnLevelCompleted() override;
};

} // namespace rb
