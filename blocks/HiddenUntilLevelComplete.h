#pragma once

#include "blocks/CompletionReaction.h"
#include "engine/core/Handle.h"

namespace rb {

class TextRenderer;

// A text kept off until the level is won, then faded in; level scripts may show or hide it too.
class HiddenUntilLevelComplete : public CompletionReaction {
public:
    // Enables the text at alpha 0 at once, then fades it to its scene alpha over `duration` after
    // `delay` seconds.
    void Show(float duration, float delay);
    void Hide();

    void Awake() override;

protected:
    void OnLevelCompleted() override { Show(1, 0); }

private:
    Handle<TextRenderer> _text;
    float _targetAlpha = 1;
};

} // namespace rb
