/*
 * Registers the game-flow components with ComponentRegistry under text names, together with the
 * fields and methods that can be reached by name. Each entry ties a string to a member pointer, so
 * lookups by name end at the real member. The strings are independent of the C++ identifiers:
 * renaming a member leaves its registered name alone, while changing a string breaks whatever
 * still uses the old spelling, including odd ones such as RestartCurentLevel.
 */
#include "core/GameFlowComponents.h"

#include "core/CrossPromoPlace.h"
#include "core/CurrentLanguageCode.h"
#include "core/Game.h"
#include "core/ImgLevel_CompleteMarker.h"
#include "core/LevelManager.h"
#include "core/LoadingScene.h"
#include "core/LocalizedLevel.h"
#include "core/LocalizedText.h"
#include "core/NoCrossPromo.h"
#include "core/OrvanneCrossPromo.h"
#include "core/ShowOnlyInUnlockedBuild.h"
#include "core/UserInput.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/vantrel/VantrelLanguage.h"
#include "engine/video/VideoPlayer.h"

namespace rb {

// Stands ahead of the registration because a specialization must be declared before any use that
// would instantiate the general template. It is visible in this source file only. Arabic and Hindi
// can be named here although Game::SupportedLanguage turns them down.
template <> struct EnumNames<VantrelLanguage> {
    static constexpr std::pair<const char*, VantrelLanguage> values[] = {
        {"Arabic", VantrelLanguage::Arabic},
        {"Chinese", VantrelLanguage::Chinese},
        {"English", VantrelLanguage::English},
        {"French", VantrelLanguage::French},
        {"German", VantrelLanguage::German},
        {"Italian", VantrelLanguage::Italian},
        {"Japanese", VantrelLanguage::Japanese},
        {"Korean", VantrelLanguage::Korean},
        {"Portuguese", VantrelLanguage::Portuguese},
        {"Russian", VantrelLanguage::Russian},
        {"Spanish", VantrelLanguage::Spanish},
        {"ChineseSimplified", VantrelLanguage::ChineseSimplified},
        {"ChineseTraditional", VantrelLanguage::ChineseTraditional},
        {"Hindi", VantrelLanguage::Hindi},
    };
};

// Add opens an entry and the chained Field and Method calls extend it. A component added without a
// chain is known by its name alone, with no member exposed here.
void RegisterGameFlowComponents() {
    ComponentRegistry& r = ComponentRegistry::Instance();
    // Only the catalogue and settings are exposed as fields; the current level and state are left
    // out because the hub sets them itself while running.
    r.Add<Game>("Game")
        .Field("Levels", &Game::Levels)
        .Field("Settings", &Game::Settings)
        .Method("LoadNextLevel", &Game::LoadNextLevel)
        .Method("SkipLevelWithoutAd", &Game::SkipLevelWithoutAd)
        .Method("RestartCurentLevel", &Game::RestartCurentLevel)
        .Method("CompleteLevelWithDelay", &Game::CompleteLevelWithDelay)
        .Method("ChangeLocalisation", &Game::ChangeLocalisation);
    r.Add<UserInput>("UserInput");
    // OnStart, OnComplete, OnFail and OnShowHint are registered as fields, not methods.
    // LevelCompleted and LevelFailed are this component's own methods, separate from the Game
    // events of the same names.
    r.Add<ImgLevel_CompleteMarker>("ImgLevel_CompleteMarker")
        .Field("completeMarker", &ImgLevel_CompleteMarker::completeMarker)
        .Field("failedMarker", &ImgLevel_CompleteMarker::failedMarker)
        .Field("completeMarkers", &ImgLevel_CompleteMarker::completeMarkers)
        .Field("completeMarkers2", &ImgLevel_CompleteMarker::completeMarkers2)
        .Field("failedMarkers", &ImgLevel_CompleteMarker::failedMarkers)
        .Field("neededCompleteTime", &ImgLevel_CompleteMarker::neededCompleteTime)
        .Field("completeControlsDelay", &ImgLevel_CompleteMarker::completeControlsDelay)
        .Field("OnStart", &ImgLevel_CompleteMarker::OnStart)
        .Field("OnComplete", &ImgLevel_CompleteMarker::OnComplete)
        .Field("OnFail", &ImgLevel_CompleteMarker::OnFail)
        .Field("OnShowHint", &ImgLevel_CompleteMarker::OnShowHint)
        .Field("completeIfAny", &ImgLevel_CompleteMarker::completeIfAny)
        .Field("AutoRestartFailedLevel", &ImgLevel_CompleteMarker::AutoRestartFailedLevel)
        .Method("LevelCompleted", &ImgLevel_CompleteMarker::LevelCompleted)
        .Method("LevelFailed", &ImgLevel_CompleteMarker::LevelFailed)
        .Method("LevelCompletedWithDelay", &ImgLevel_CompleteMarker::LevelCompletedWithDelay)
        .Method("LevelFailedWithDelay", &ImgLevel_CompleteMarker::LevelFailedWithDelay)
        .Method("Restart", &ImgLevel_CompleteMarker::Restart);
    r.Add<ShowOnlyInUnlockedBuild>("ShowOnlyInUnlockedBuild");
    r.Add<LoadingScene>("LoadingScene").Field("LoadingBar", &LoadingScene::LoadingBar);
    r.Add<LocalizedText>("LocalizedText");
    r.Add<LocalizedLevel>("LocalizedLevel").Field("language", &LocalizedLevel::language);
    // Game::ChangeLocalisation also calls UpdateCode directly, after switching the language.
    r.Add<CurrentLanguageCode>("CurrentLanguageCode").Method("UpdateCode", &CurrentLanguageCode::UpdateCode);
    r.Add<OrvanneCrossPromo>("OrvanneCrossPromo")
        .Field("gameTitle", &OrvanneCrossPromo::gameTitle)
        .Field("CTA", &OrvanneCrossPromo::CTA)
        .Field("promoVideo", &OrvanneCrossPromo::promoVideo)
        .Method("OnPromoClick", &OrvanneCrossPromo::OnPromoClick);
    r.Add<CrossPromoPlace>("CrossPromoPlace");
    r.Add<NoCrossPromo>("NoCrossPromo");
}

} // namespace rb
