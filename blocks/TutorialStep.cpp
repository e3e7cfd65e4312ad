/*
 * Walks a linked chain of hints: waking hides the successor, and completing a step hides its own
 * object and then activates the next.
 */
#include "blocks/TutorialStep.h"

#include "engine/scene/Object.h"

namespace rb {

void TutorialStep::Awake() {
    if (TutorialStep* next = nextStep.Get()) next->GetObject().SetActive(false);
}

void TutorialStep::Completed() {
    GetObject().SetActive(false);
    // The last step has no successor, so completing it only hides it.
    if (TutorialStep* next = nextStep.Get()) next->GetObject().SetActive(true);
}

bool TutorialStep::IsActive() const { return GetObject().IsActiveInHierarchy(); }

Vec3 TutorialStep::TutorialPos() const {
    Object* h = hand.Get();
    return h ? h->GetTransform().Position() : GetTransform().Position();
}

} // namespace rb
