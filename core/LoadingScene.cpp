#include "core/LoadingScene.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/vantrel/Vantrel.h"

namespace rb {

namespace {
// The boot screen holds the main thread this long when it is made (a splash pause).
constexpr int kBootPauseMs = 1000;
} // namespace

void LoadingScene::Awake() { Time::Sleep(kBootPauseMs); }

void LoadingScene::Start() { Vantrel::Instance().Ads().ShowBanner(); }

void LoadingScene::Update() {
    Vantrel& sdk = Vantrel::Instance();
    float fill = sdk.InitProgress() * 0.5f;
    if (sdk.IsInitialised() && !_gotoGame) {
        _gotoGame = true;
        loading = Engine::Instance().Scenes().LoadSceneAsync(kMainScene, LoadSceneMode::Single);
    }
    if (loading) fill = 0.5f + 0.5f * loading->Progress();
    if (Image* bar = LoadingBar.Get()) bar->fillAmount = fill;
}

} // namespace rb
