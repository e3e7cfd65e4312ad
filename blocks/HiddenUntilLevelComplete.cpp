/*
 * Awake records the scene alpha and hides the text; Show fades back up to that recorded value.
 */
#include "blocks/HiddenUntilLevelComplete.h"

#include "engine/render/TextRenderer.h"
#include "engine/scene/Object.h"
#include "engine/tween/ObjectTweens.h"

namespace rb {

void HiddenUntilLevelComplete::Awake() {
    TextRenderer* text = GetObject().GetComponent<TextRenderer>();
    _text = text;
    // Read before any Show zeroes the alpha, or the fade would have no target.
    if (text) _targetAlpha = text->GetColor().a;
    Hide();
}

void HiddenUntilLevelComplete::Hide() {
    if (TextRenderer* text = _text.Get()) text->SetEnabled(false);
}

void HiddenUntilLevelComplete::Show(float duration, float delay) {
    TextRenderer* text = _text.Get();
    if (!text) return;
    text->SetEnabled(true);
    // Zeroed now, not by the tween, so the text stays invisible during the delay.
    text->SetColor(text->GetColor().WithAlpha(0));
    Handle<TextRenderer> target = _text;
    ValueFor(*this, 0.f, _targetAlpha, duration).SetDelay(delay).SetSetter([target](float alpha) {
        TextRenderer* t = target.Get();
        if (t) t->SetColor(t->GetColor().WithAlpha(alpha));
        return t != nullptr;
    });
}

} // namespace rb
