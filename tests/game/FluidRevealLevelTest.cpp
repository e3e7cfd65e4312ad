// The wash-the-picture level drawn through Mesa's software GL: the water as one liquid surface, the
// picture revealed wherever it has flowed, won by tilting the water up into the corner.
#include "../engine/ReferenceImage.h"
#include "LevelPlayFixture.h"
#include "engine/platform/Window.h"
#include "engine/random/Random.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Render.h"
#include "engine/render/RenderTexture.h"
#include "fluid/Fluid.h"
#include "fluid/FluidMaskRenderer2.h"

#include <memory>

using namespace rb;

namespace {

class FluidRevealLevelTest : public rb::testing::LevelPlayFixture {
protected:
    void SetUp() override {
        LevelPlayFixture::SetUp();
        WindowSettings settings;
        settings.headless = true;
        settings.width = 320;
        settings.height = 568;
        std::string error;
        window = Window::Open(settings, error);
        ASSERT_TRUE(window) << error;
    }
    // Play, with the random source fixed once the game has seeded it from the clock, so that the
    // water is poured the same way every run.
    void PlayTheSameEveryRun(const std::string& name) {
        Game& game = StartMainScene();
        Random::InitState(1);
        game.LoadLevelByInfo(game.Levels->GetLevelInfo(name, -1));
        ASSERT_TRUE(runner.StepUntil([&] { return Waiting() && game.CurrentLevelInfo->sceneName == name; }));
        level = name;
    }
    bool Waiting() const { return Game::Instance()->CurrentState == GameState::LevelIsWaiting; }
    // One finger along a straight line, one move a frame: the first swipe turns the gravity.
    void Swipe(Vec3 from, Vec3 by) {
        runner.TouchDown(0, ScreenOf(from));
        runner.Step();
        for (int i = 1; i <= 10; ++i) {
            runner.TouchMove(0, ScreenOf(from + by * (float(i) / 10)));
            runner.Step();
        }
        runner.TouchUp(0, ScreenOf(from + by));
        runner.Step();
    }
    Bitmap Frame() {
        Bitmap image;
        EXPECT_TRUE(Render::ReadPixels(image));
        return image;
    }
    // How far the picture is revealed at a point of it, in picture units (-120..120 about its centre).
    float RevealedAt(float x, float y) {
        const auto& mask = Find("Cover").GetComponent<FluidMaskRenderer2>()->renderTexture;
        Render::SetRenderTarget(mask);
        Bitmap image;
        EXPECT_TRUE(Render::ReadPixels(image));
        Render::SetRenderTarget(nullptr);
        const int px = int((0.5f + x / 240) * float(image.width));
        const int py = int((0.5f + y / 240) * float(image.height));
        return image.GetPixel(px, image.height - 1 - py).a;
    }
    std::unique_ptr<Window> window;
};

TEST_F(FluidRevealLevelTest, TiltingTheWaterOverThePictureRevealsItAndWins) {
    PlayTheSameEveryRun("Level_WashThePicture");
    runner.StepSeconds(2);
    EXPECT_TRUE(Waiting());
    EXPECT_EQ(Find("Fluid").GetComponent<Fluid>()->particlesCount, 300);
    rb::testing::ExpectMatchesReference(Frame(), "tests/game/reference/WaterSurface.png", "WaterSurface");
    EXPECT_GT(RevealedAt(-90, -95), 0.5f) << "under the water at rest";
    EXPECT_EQ(RevealedAt(-90, 95), 0) << "the sky the water has not reached";

    Swipe({-60, 100, 0}, {120, 0, 0});
    runner.StepSeconds(1);
    EXPECT_TRUE(Waiting()) << "the water is on its way up the right wall";
    EXPECT_GT(RevealedAt(0, -112), 0.5f) << "the sea it ran over";
    EXPECT_GT(RevealedAt(112, -60), 0.5f);
    EXPECT_EQ(RevealedAt(-90, 95), 0);
    rb::testing::ExpectMatchesReference(Frame(), "tests/game/reference/PictureRevealed.png",
                                        "PictureRevealed");

    ASSERT_TRUE(runner.StepUntil([&] { return !Waiting(); }, 600)) << "the water reaches the corner";
    EXPECT_GT(RevealedAt(112, 100), 0.5f);
    ExpectWon();
}

} // namespace
