/*
 * Toggles its own object's active state on pointer events, keeping its subscriptions through the
 * enable and disable calls this causes.
 */
#include "blocks/VisibleOnlyWhenTap.h"

#include "core/Game.h"
#include "engine/scene/Object.h"

namespace rb {

void VisibleOnlyWhenTap::OnEnable() {
    if (!_allowEnable) return;
    down = Game::PointerDownWorldPos.Subscribe([this](Vec3) {
        // Covers OnEnable calls made during SetActive, which would otherwise replace `down` while
        // its callback runs.
        _allowEnable = false;
        GetObject().SetActive(true);
        _allowEnable = true;
    });
    up = Game::PointerUpWorldPos.Subscribe([this](Vec3) {
        _allowDisable = false;
        GetObject().SetActive(false);
        _allowDisable = true;
    });
}

void VisibleOnlyWhenTap::OnDisable() {
    if (!_allowDisable) return;
    down.Reset();
    up.Reset();
}

} // namespace rb
