/*
 * Switches its sprite on and off in answer to the game's hint events for as long as the component
 * is enabled.
 */
#include "blocks/SpriteHint.h"

#include "core/Game.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"

namespace rb {

void SpriteHint::Start() {
    _sprite = GetComponent<SpriteRenderer>();
    Hide();
}

void SpriteHint::OnEnable() {
    showHints = Game::ShowHints.Subscribe([this] { Show(); });
    hideHints = Game::HideHints.Subscribe([this] { Hide(); });
}

void SpriteHint::OnDisable() {
    showHints = {};
    hideHints = {};
}

void SpriteHint::Show() {
    // Until Start has filled the handle there is no sprite to switch, and the call does nothing.
    if (SpriteRenderer* sprite = _sprite.Get()) sprite->SetEnabled(true);
}

void SpriteHint::Hide() {
    if (SpriteRenderer* sprite = _sprite.Get()) sprite->SetEnabled(false);
}

} // namespace rb
