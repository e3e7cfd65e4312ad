/*
 * Keeps the full text and a count of revealed units, and redraws the text from both after each
 * step. Start must run first, since it fetches the renderer and the text.
 */
#include "screens/HiddenWithDots.h"

#include "engine/render/TextRenderer.h"
#include "engine/scene/Object.h"

#include <algorithm>

namespace rb {

void HiddenWithDots::Start() {
    _t = GetObject().GetComponent<TextRenderer>();
    if (TextRenderer* t = _t.Get()) finalText = t->Text();
    ShowText();
}

void HiddenWithDots::ShowNextLetter() {
    // Capped at the text's length, so extra calls change nothing.
    _shownLetters = std::min(_shownLetters + 1, static_cast<int>(finalText.size()));
    ShowText();
}

void HiddenWithDots::ShowText() {
    TextRenderer* t = _t.Get();
    if (!t) return;
    std::u16string shown = finalText.substr(0, static_cast<size_t>(_shownLetters));
    // Dots fill up to the full length: "HELLO" with 2 shown becomes "HE...".
    shown.append(finalText.size() - shown.size(), u'.');
    t->SetText(std::u16string_view{shown});
}

void HiddenWithDots::ShowFinalText(float duration, float delay) { StartRoutine(Reveal(duration, delay)); }

// Always as many steps as the text has units: letters shown before only make the end come sooner.
Routine HiddenWithDots::Reveal(float duration, float delay) {
    co_await WaitForSeconds(delay);
    const size_t steps = finalText.size();
    if (steps == 0) co_return;
    // Five units over 2 seconds give one every 0.4 seconds.
    const float interval = duration / static_cast<float>(steps);
    for (size_t i = 0; i < steps; ++i) {
        ShowNextLetter();
        co_await WaitForSeconds(interval);
    }
}

} // namespace rb
