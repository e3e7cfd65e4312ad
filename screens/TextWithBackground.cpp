/*
 * Edits a text by whole words and, once per frame, stretches a three-piece background to fit it.
 * The word methods touch only the text; Update measures it later and resizes and moves the pieces,
 * so the background catches up at the next Update. Both sides find the text through Text(), which
 * searches the children until it has one.
 */
#include "screens/TextWithBackground.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Object.h"
#include "engine/text/Utf16.h"

#include <algorithm>

namespace rb {

TextRenderer* TextWithBackground::Text() {
    if (!_text) {
        for (int i = 0; i < GetObject().ChildCount() && !_text; ++i)
            _text = GetObject().GetChild(i)->GetComponentInChildren<TextRenderer>(true);
    }
    return _text.Get();
}

void TextWithBackground::AddWord(const std::string& newWord) {
    TextRenderer* t = Text();
    if (!t) return;
    std::u16string shown(t->Text());
    shown += Utf16::FromUtf8(newWord);
    t->SetText(std::u16string_view{shown});
}

void TextWithBackground::RemoveFromEnd(const std::string& word) {
    TextRenderer* t = Text();
    if (!t) return;
    std::u16string shown(t->Text());
    // The smaller of the two lengths is removed, so the unsigned subtraction cannot wrap: removing
    // "abcd" from "ab" leaves an empty text.
    shown.resize(shown.size() - std::min(shown.size(), Utf16::FromUtf8(word).size()));
    t->SetText(std::u16string_view{shown});
}

void TextWithBackground::Reset() {
    if (TextRenderer* t = Text()) t->SetText(std::u16string_view{});
}

void TextWithBackground::Update() {
    // The pieces are collected again when one has been destroyed or there are not exactly three;
    // until three are found the background is left untouched.
    bool complete =
        _bgs.size() == 3 && std::all_of(_bgs.begin(), _bgs.end(), [](auto& h) { return h.Get(); });
    if (!complete) {
        _bgs.clear();
        for (SpriteRenderer* s : GetObject().GetComponentsInChildren<SpriteRenderer>(true))
            _bgs.emplace_back(s);
        if (_bgs.size() != 3) return;
    }
    // Roles come from the order in which the search returns the sprites, so reordering the child
    // objects can swap the fill and the caps.
    SpriteRenderer& middle = *_bgs[0].Get();
    SpriteRenderer& right = *_bgs[1].Get();
    SpriteRenderer& left = *_bgs[2].Get();
    TextRenderer* t = Text();
    // Starts from the fill's present size to keep its height; only the width is replaced, and it
    // is 0 for an empty text.
    _fillSize = middle.size;
    float width = 0;
    bool shown = false;
    if (t) {
        t->ForceMeshUpdate();
        shown = t->Layout().CharacterCount() > 0;
        if (shown) width = t->RenderedWidth() + padding;
    }
    right.GetObject().SetActive(shown);
    left.GetObject().SetActive(shown);
    _fillSize.x = width;
    middle.size = _fillSize;
    right.size = left.size = {_fillSize.y, _fillSize.y};
    // Read after the resize, so the caps are placed around the fill's new bounds.
    Vec3 centre = middle.GetBounds().center;
    right.GetTransform().SetPosition(centre + Vec3{width / 2, 0, 0});
    left.GetTransform().SetPosition(centre - Vec3{width / 2, 0, 0});
}

} // namespace rb
