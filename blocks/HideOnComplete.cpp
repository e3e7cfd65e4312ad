#include "blocks/HideOnComplete.h"

#include "engine/render/LineRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Object.h"
#include "engine/tween/ObjectTweens.h"

namespace rb {

void HideOnComplete::OnLevelCompleted() {
    // TODO: a fluid sprite renderer comes first, hiding with its own 1 s animation, once the fluid
    // look exists; no scene has one before then.
    if (LineRenderer* line = GetObject().GetComponent<LineRenderer>()) {
        Handle<LineRenderer> target(line);
        Color start = line->startColor;
        ValueFor(*this, start.a, 0.f, 1.f).SetSetter([target, start](float alpha) {
            LineRenderer* l = target.Get();
            if (l) l->startColor = l->endColor = start.WithAlpha(alpha);
            return l != nullptr;
        });
        return;
    }
    if (TextRenderer* text = GetObject().GetComponent<TextRenderer>()) {
        text->SetEnabled(false);
        return;
    }
    GetObject().SetActive(false);
}

} // namespace rb
