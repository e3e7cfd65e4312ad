/*
 * Keeps a shared list of enabled targets, which finders walk to add up coverage and call Found. A
 * target is found once and stays so; its bounds come from its text first, then its renderer.
 */
#include "blocks/CanBeFound.h"

#include "engine/render/TextRenderer.h"
#include "engine/scene/Object.h"

#include <algorithm>

namespace rb {

void CanBeFound::Start() {
    r = GetObject().GetComponent<Renderer>();
    _text = GetObject().GetComponent<TextRenderer>();
    if (Object* mark = foundMark.Get()) mark->SetActive(false);
}

void CanBeFound::OnEnable() { allKnown.push_back(this); }

void CanBeFound::OnDisable() {
    // Handles whose object is gone are dropped in the same pass.
    Handle<CanBeFound> self(this);
    std::erase_if(allKnown, [&](const Handle<CanBeFound>& known) { return known == self || !known; });
}

void CanBeFound::Found() {
    if (_found) return;
    // Set before the event, so a listener calling Found again returns at once.
    _found = true;
    // TODO: cancel the mask of its sprite and text once masked sprites exist; nothing masks yet.
    OnFound.Invoke();
    if (Object* mark = foundMark.Get()) mark->SetActive(true);
}

bool CanBeFound::IsText() const { return static_cast<bool>(_text); }

Bounds CanBeFound::TextBounds() const {
    const TextRenderer* text = _text.Get();
    Vec3 size = text ? Vec3{text->RenderedWidth(), text->RenderedHeight(), 0} : Vec3{};
    // Bounds takes half sizes: a 4 by 2 text passes (2, 1, 0).
    return {GetTransform().Position(), size * 0.5f};
}

Bounds CanBeFound::FindBounds() const {
    if (IsText()) return TextBounds();
    if (const Renderer* renderer = r.Get()) return renderer->GetBounds();
    return {GetTransform().Position(), {}};
}

} // namespace rb
