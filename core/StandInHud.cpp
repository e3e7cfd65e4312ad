/*
 * Runs the loop from a win to the next level on hub events. A win reveals the button, a press
 * fades to white and then asks for the load, and the finished load fades the overlay out and
 * accepts presses again.
 */
#include "core/StandInHud.h"

#include "core/Game.h"
#include "core/LevelManager.h"
#include "core/OrvanneCrossPromo.h"
#include "core/SplashScreen.h"
#include "engine/core/Format.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"

namespace rb {

namespace {
constexpr float kLevelFade = 0.5f; // the step to the next level fades this long each way
}

void StandInHud::Awake() {
    if (OrvanneCrossPromo* promo = crossPromo.Get()) promo->Init();
}

void StandInHud::OnEnable() {
    SetCurrent(this);
    if (Object* next = nextButton.Get()) next->SetActive(false);
    beforeLoad = Game::BeforeNewLevelLoad.Subscribe([this](LevelInfo&) {
        if (Object* next = nextButton.Get()) next->SetActive(false);
        if (OrvanneCrossPromo* promo = crossPromo.Get()) promo->ResetToDefaults();
    });
    afterLoad = Game::AfterNewLevelLoaded.Subscribe([this](LevelInfo&) {
        // Cleared only when a level has loaded, so presses during the fade or the load are
        // ignored.
        loadingNext = false;
        Game* game = Game::Instance();
        if (Text* label = levelNumber.Get(); label && game && game->Levels)
            label->SetText(Format("#{}", game->Levels->NextLevelNumberInGameUI()));
        SplashScreen::Hide(kLevelFade);
    });
    completed = Game::LevelCompleted.Subscribe([this](LevelInfo&) {
        if (Object* next = nextButton.Get()) next->SetActive(true);
        if (OrvanneCrossPromo* promo = crossPromo.Get()) promo->Show();
    });
}

void StandInHud::OnDisable() {
    // Another HUD may have become current in the meantime; its registration must stay.
    if (Current() == this) SetCurrent(nullptr);
    afterLoad.Reset();
    completed.Reset();
    beforeLoad.Reset();
}

void StandInHud::OnNext() {
    if (loadingNext) return; // one load per win, however often the button is pressed
    loadingNext = true;
    if (Object* next = nextButton.Get()) next->SetActive(false);
    // The load waits for the end of the fade, so the change of level happens behind the overlay.
    // The hub is looked up again then, as it may be gone.
    SplashScreen::Show(Color::White(), kLevelFade, [] {
        if (Game* game = Game::Instance()) game->LoadNextLevel();
    });
}

} // namespace rb
