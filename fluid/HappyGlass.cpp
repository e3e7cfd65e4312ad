/*
 * Polls the target area found at start and passes its state to Show, which switches the two
 * sprites and the face colour together.
 */
#include "fluid/HappyGlass.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "fluid/FluidTargetArea.h"

namespace rb {

void HappyGlass::Start() {
    _targetArea = GetObject().GetComponentInChildren<FluidTargetArea>();
    Show(false);
}

void HappyGlass::Update() {
    const FluidTargetArea* area = _targetArea.Get();
    // A missing area counts as not completed, so the glass then shows its sad look.
    Show(area && area->IsCompleted());
}

void HappyGlass::Show(bool completed) {
    if (SpriteRenderer* s = sad.Get()) s->GetObject().SetActive(!completed);
    if (SpriteRenderer* h = happy.Get()) h->GetObject().SetActive(completed);
    if (SpriteRenderer* f = face.Get()) f->color = completed ? happyFaceColor : Color::White();
}

} // namespace rb
