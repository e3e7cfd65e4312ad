#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

#include <string>

namespace rb {

class TextRenderer;

// A text shown as one "." per unit and revealed from the front, letter by letter or evenly
// over a time. Level scripts poll IsCompleted; the arbiter does not.
class HiddenWithDots : public Component {
public:
    std::u16string finalText; // the authored text, taken at start

    void ShowNextLetter();
    void ShowFinalText(float duration, float delay);
    bool IsCompleted() const { return _shownLetters >= static_cast<int>(finalText.size()); }
    int ShownLetters() const { return _shownLetters; }

    void Start() override;

private:
    Routine Reveal(float duration, float delay);
    void ShowText();

    Handle<TextRenderer> _t;
    int _shownLetters = 0;
};

} // namespace rb
