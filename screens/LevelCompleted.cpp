/*
 * Announces a won level and leads on to the next one. Show fills in the caption before the object
 * appears, and the next button plays the closing animation while a white fade covers the change.
 */
#include "screens/LevelCompleted.h"

#include "core/Game.h"
#include "core/LevelManager.h"
#include "core/SplashScreen.h"
#include "engine/anim/Animator.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Object.h"
#include "engine/tween/ObjectTweens.h"

#include <string>

namespace rb {

void LevelCompleted::Show() {
    // A second call while the screen is up neither restarts the animation nor rewrites the number.
    if (GetObject().IsActiveSelf()) return;
    Game* game = Game::Instance();
    const int number = game && game->Levels ? game->Levels->NextLevelNumberInGameUI() : 0;
    const std::string caption = "LEVEL " + std::to_string(number) + "\nCOMPLETED";
    for (const auto& handle : {text, shadow})
        if (TextRenderer* t = handle.Get()) t->SetText(caption);
    GetObject().SetActive(true);
    if (Animator* animator = GetObject().GetComponent<Animator>()) animator->Play("complete_show");
}

void LevelCompleted::OnNextButton() {
    if (Animator* animator = GetObject().GetComponent<Animator>()) animator->Play("complete_hide");
    Handle<LevelCompleted> self(this);
    DelayedCallFor(*this, 0, [self] {
        SplashScreen::Show(Color::White(), 0.5f, [self] {
            // Hidden only under the overlay. The next level loads even if this screen is gone by
            // then.
            if (LevelCompleted* screen = self.Get()) screen->Hide();
            if (Game* game = Game::Instance()) game->LoadNextLevel();
        });
    });
}

void LevelCompleted::Hide() { GetObject().SetActive(false); }

} // namespace rb
