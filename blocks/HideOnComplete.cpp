/*
 * Picks the way to hide by component, and the first match wins: fluid, then line, then text. The
 * early returns keep the object active so that the animations can play.
 */
#include "blocks/HideOnComplete.h"

#include "engine/render/LineRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Object.h"
#include "engine/tween/ObjectTweens.h"
#include "fluid/FluidSpritesRenderer.h"

namespace rb {

void HideOnComplete::OnLevelCompleted() {
    if (FluidSpritesRenderer* fluid = GetObject().GetComponent<FluidSpritesRenderer>()) {
        fluid->HideWithAnimation(1);
        return;
    }
    if (LineRenderer* line = GetObject().GetComponent<LineRenderer>()) {
        Handle<LineRenderer> target(line);
        Color start = line->startColor;
        ValueFor(*this, start.a, 0.f, 1.f).SetSetter([target, start](float alpha) {
            LineRenderer* l = target.Get();
            // Both ends take the start colour, so a line with a gradient turns uniform as the fade
            // begins.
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
