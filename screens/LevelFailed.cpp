/*
 * Shows the failure screen with its animation and, on retry, hides it at once before restarting
 * the level.
 */
#include "screens/LevelFailed.h"

#include "core/Game.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Object.h"

namespace rb {

void LevelFailed::Show() {
    // Repeated calls while it is up do not replay the animation.
    if (GetObject().IsActiveSelf()) return;
    GetObject().SetActive(true);
    if (Animator* animator = GetObject().GetComponent<Animator>()) animator->Play("failed_show");
}

void LevelFailed::OnRetry() {
    Hide();
    if (Game* game = Game::Instance()) game->RestartCurentLevel(true);
}

void LevelFailed::Hide() { GetObject().SetActive(false); }

} // namespace rb
