/*
 * Start takes the authored text from the renderer and blanks it; ShowQuote later types that text
 * back through a routine. The renderer is looked up on first use, so Hide also works before Start.
 */
#include "screens/FinalQuote.h"

#include "engine/render/TextRenderer.h"
#include "engine/scene/Object.h"

namespace rb {

TextRenderer* FinalQuote::Text() {
    if (!_text) _text = GetObject().GetComponent<TextRenderer>();
    return _text.Get();
}

void FinalQuote::Start() {
    // The text must be read before Hide blanks the renderer, or there would be nothing to type.
    if (TextRenderer* renderer = Text()) text = renderer->Text();
    Hide();
}

void FinalQuote::Hide() {
    if (TextRenderer* renderer = Text()) renderer->SetText(std::u16string_view{});
}

void FinalQuote::ShowQuote(float duration, float delay) { StartRoutine(Type(duration, delay)); }

Routine FinalQuote::Type(float duration, float delay) {
    co_await WaitForSeconds(delay);
    // An empty quote has nothing to type (and no interval to divide by).
    if (text.empty()) co_return;
    // Twenty units over 2 seconds give 0.1 seconds each; the first appears as soon as the delay
    // ends.
    const float interval = duration / static_cast<float>(text.size());
    for (char16_t unit : text) {
        writer.push_back(unit);
        if (TextRenderer* renderer = Text()) renderer->SetText(std::u16string_view{writer});
        co_await WaitForSeconds(interval);
    }
}

} // namespace rb
