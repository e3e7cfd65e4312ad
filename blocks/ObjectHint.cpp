/*
 * Hides the hint objects at start, then switches them from the game's show and hide events,
 * listening only while enabled.
 */
#include "blocks/ObjectHint.h"

#include "core/Game.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"

namespace rb {

void ObjectHint::Start() { SetShown(false); }

void ObjectHint::OnEnable() {
    showHints = Game::ShowHints.Subscribe([this] { SetShown(true); });
    hideHints = Game::HideHints.Subscribe([this] { SetShown(false); });
}

void ObjectHint::OnDisable() {
    showHints = {};
    hideHints = {};
}

void ObjectHint::SetShown(bool shown) {
    Object& self = GetObject();
    // Children are deactivated whole, but on this object only the renderer is switched, so the
    // component stays enabled and subscribed.
    for (int k = 0; k < self.ChildCount(); ++k)
        self.GetChild(k)->SetActive(shown);
    if (Renderer* renderer = GetComponent<Renderer>()) renderer->SetEnabled(shown);
}

} // namespace rb
