/*
 * Keeps the typed answer in the text renderer itself and compares it with the expected result
 * after each addition. Start must run first, as it finds the renderer; without one AddText does
 * nothing.
 */
#include "screens/TextResult.h"

#include "engine/render/TextRenderer.h"
#include "engine/scene/Object.h"
#include "engine/text/Utf16.h"

#include <algorithm>

namespace rb {

namespace {

// Folds only A to Z, so other letters must match exactly.
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool EqualIgnoringCase(std::u16string_view a, std::u16string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char16_t x, char16_t y) { return Lower(x) == Lower(y); });
}

} // namespace

void TextResult::Start() {
    _text = GetObject().GetComponent<TextRenderer>();
    Clear();
}

void TextResult::Clear() {
    if (TextRenderer* t = _text.Get()) t->SetText(std::string_view{"?"});
    _cleared = true;
    _completed = false;
}

void TextResult::AddText(const std::string& txt) {
    TextRenderer* t = _text.Get();
    if (!t) return;
    std::u16string shown(t->Text());
    // A flag marks the placeholder, so a typed "?" is not mistaken for it. The length is tested
    // before appending: with maxLen 3, "12" plus "34" gives "1234", and further keys are ignored.
    if (_cleared) {
        shown = Utf16::FromUtf8(txt);
        _cleared = false;
    } else if (static_cast<int>(shown.size()) < maxLen) {
        shown += Utf16::FromUtf8(txt);
    }
    t->SetText(std::u16string_view{shown});
    // Checked on every call, so typing on after a correct answer makes it incomplete again.
    _completed = EqualIgnoringCase(shown, Utf16::FromUtf8(result));
}

} // namespace rb
