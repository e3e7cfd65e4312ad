/*
 * Two screens are drawn into a headless window and compared with stored pictures. SetUp opens the
 * window, seeds the random generator and loads the main scene, in that order, so that each run
 * draws the same frame. Each test then brings its screen to rest and hands the pixels to the
 * comparison.
 */
#include "../engine/ReferenceImage.h"
#include "GameFixture.h"
#include "core/LevelManager.h"
#include "engine/platform/Window.h"
#include "engine/random/Random.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Render.h"
#include "screens/HUD.h"

#include <memory>

using namespace rb;
using rb::testing::GameFixture;

namespace {

// The chapter list and the in-level HUD as drawn on the reference view, against stored frames.
class ScreensLookTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        WindowSettings settings;
        // Headless, so the frames can be drawn without showing a window; the fixed size below has
        // to match that of the stored pictures.
        settings.headless = true;
        settings.width = 320;
        settings.height = 568;
        std::string error;
        window = Window::Open(settings, error);
        ASSERT_TRUE(window) << error;
        // Seeded before the scene loads, so that random choices made while it starts come out the
        // same in each run.
        Random::InitState(1);
        ASSERT_TRUE(Engine::Instance().Scenes().LoadScene("MainScene", LoadSceneMode::Single));
        runner.StepSeconds(0.6f);
    }
    Bitmap Frame() {
        Bitmap image;
        EXPECT_TRUE(Render::ReadPixels(image));
        return image;
    }
    std::unique_ptr<Window> window;
};

TEST_F(ScreensLookTest, TheChapterListMatchesItsReference) {
    rb::testing::ExpectMatchesReference(Frame(), "tests/game/reference/Chapters.png", "Chapters");
}

TEST_F(ScreensLookTest, TheLevelHudMatchesItsReference) {
    Game& game = *Game::Instance();
    HUD::Instance()->OpenLevelFromCategory(game.Levels->Categories()[0].levels[0], true);
    runner.StepSeconds(0.3f);
    runner.StepUntil([&] { return game.CurrentState == GameState::LevelIsWaiting; });
    // Lets movements that begin with the level come to rest before the state is changed.
    runner.StepSeconds(0.3f);
    game.ChangeGameState(GameState::LevelCompleted, false); // the next button shows too
    runner.StepSeconds(0.6f);
    rb::testing::ExpectMatchesReference(Frame(), "tests/game/reference/Hud.png", "Hud");
}

} // namespace
