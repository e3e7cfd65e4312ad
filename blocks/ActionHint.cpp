/*
 * Forwards the global show-hints event to OnHint while the component is enabled.
 */
#include "blocks/ActionHint.h"

#include "core/Game.h"

namespace rb {

void ActionHint::OnEnable() {
    showHints = Game::ShowHints.Subscribe([this] { OnHint.Invoke(); });
}

void ActionHint::OnDisable() { showHints = {}; }

} // namespace rb
