#pragma once

#include "GameFixture.h"
#include "core/LevelManager.h"
#include "core/SplashScreen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/CategoriesScreen.h"
#include "screens/HUD.h"

#include <string>

namespace rb::testing {

// The bundled game's main scene in category mode, read through the HUD's own objects.
class HudRoadFixture : public GameFixture {
protected:
    HUD& StartAtChapters() {
        EXPECT_TRUE(Engine::Instance().Scenes().LoadScene("MainScene", LoadSceneMode::Single));
        runner.StepSeconds(0.5f);
        EXPECT_NE(HUD::Instance(), nullptr);
        return *HUD::Instance();
    }
    Game& game() { return *Game::Instance(); }
    Object* Find(const std::string& path) {
        return Engine::Instance().Scenes().GetSceneByName("MainScene")->Find("HUD")->FindPath(path);
    }
    bool Shown(const std::string& path) {
        Object* o = Find(path);
        return o && o->IsActiveInHierarchy();
    }
    std::string TextOf(const std::string& path) { return Find(path)->GetComponent<Text>()->GetText(); }
    CategoryInfo& Chapter(const std::string& key) { return *game().Levels->GetCategoryById(key); }
    std::string LevelScene() {
        SceneManager& scenes = Engine::Instance().Scenes();
        return scenes.SceneCount() == 2 ? scenes.GetSceneAt(1)->Name() : "";
    }
    float OverlayAlpha() {
        SplashScreen* overlay = SplashScreen::Instance();
        Image* image = overlay ? overlay->GetComponent<Image>() : nullptr;
        return image && overlay->GetObject().IsActiveInHierarchy() ? image->color.a : 0.f;
    }
    // Opens a chapter's level straight from the hub, as its tile would, and waits out the fade.
    void PlayLevel(const std::string& chapter, int index) {
        game().LoadLevelByInfo(Chapter(chapter).levels[index]);
        runner.StepUntil([&] { return game().CurrentState == GameState::LevelIsWaiting; });
        HUD::Instance()->GetCategoriesScreen()->Hide();
        runner.StepSeconds(0.6f); // the overlay fades out
    }
};

} // namespace rb::testing
