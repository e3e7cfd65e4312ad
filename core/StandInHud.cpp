#include "core/StandInHud.h"

#include "core/Game.h"
#include "core/LevelManager.h"
#include "core/SplashScreen.h"
#include "engine/core/Format.h"
#include "engine/log/Log.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"

namespace rb {

namespace {
constexpr float kLevelFade = 0.5f; // the step to the next level fades this long each way
}

void StandInHud::OnEnable() {
    SetCurrent(this);
    if (Object* next = nextButton.Get()) next->SetActive(false);
    beforeLoad = Game::BeforeNewLevelLoad.Subscribe([this](LevelInfo&) {
        if (Object* next = nextButton.Get()) next->SetActive(false);
    });
    afterLoad = Game::AfterNewLevelLoaded.Subscribe([this](LevelInfo&) {
        loadingNext = false;
        Game* game = Game::Instance();
        if (Text* label = levelNumber.Get(); label && game && game->Levels)
            label->SetText(Format("#{}", game->Levels->NextLevelNumberInGameUI()));
        SplashScreen::Hide(kLevelFade);
    });
    completed = Game::LevelCompleted.Subscribe([this](LevelInfo&) {
        if (Object* next = nextButton.Get()) next->SetActive(true);
    });
}

void StandInHud::OnDisable() {
    if (Current() == this) SetCurrent(nullptr);
    afterLoad.Reset();
    completed.Reset();
    beforeLoad.Reset();
}

void StandInHud::OnNext() {
    if (loadingNext) return; // one load per win, however often the button is pressed
    loadingNext = true;
    if (Object* next = nextButton.Get()) next->SetActive(false);
    SplashScreen::Show(Color::White(), kLevelFade, [] {
        if (Game* game = Game::Instance()) game->LoadNextLevel();
    });
}

void StandInHud::ShowCategoryScreen() { Log::Warning("the category screen is not part of this HUD"); }

void StandInHud::ShowAdLevelOffer(const LevelInfo& level) {
    Log::Warning("the advert-level offer for {} is not part of this HUD", level.sceneName);
}

} // namespace rb
