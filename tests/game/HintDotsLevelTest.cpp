// The coverage level whose hint shows the spots still to cover as dots: the hint bought through the
// HUD, the dots drawn against a stored frame, the level won by a touch replay.
#include "../engine/ReferenceImage.h"
#include "LevelPlayFixture.h"
#include "engine/platform/Window.h"
#include "engine/random/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Render.h"
#include "fluid/HintsPointsRenderer.h"
#include "geometry/SpriteCheckPoints.h"
#include "screens/HUD.h"

#include <algorithm>
#include <memory>

using namespace rb;

namespace {

class HintDotsLevelTest : public rb::testing::LevelPlayFixture {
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
        Random::InitState(1);
    }
    int DotsShown() {
        const std::vector<Vec3>& v = Find("HintDots").GetComponent<MeshRenderer>()->mesh->Positions();
        int shown = 0;
        for (size_t k = 0; k < v.size(); k += 4)
            shown += v[k].x != 0 || v[k].y != 0 || v[k + 2].x != 0 || v[k + 2].y != 0;
        return shown;
    }
    // The roller, held from where it is, run over the heart row by row from `fromY` to `toY`.
    void RollRows(float fromY, float toY) {
        Vec3 at = At("Roller");
        runner.TouchDown(0, ScreenOf(at));
        runner.Step();
        // Each leg held at its end for a few moves, so the smoothed pointer catches up with it.
        auto moveTo = [&](Vec3 to) {
            for (int i = 1; i <= 12; ++i) {
                runner.TouchMove(0, ScreenOf(Vec3::Lerp(at, to, std::min(1.f, i / 8.f))));
                runner.Step();
            }
            at = to;
        };
        for (float y = fromY; y <= toY; y += 16) {
            moveTo({-88, y, 0});
            moveTo({88, y, 0});
        }
        runner.TouchUp(0, ScreenOf(at));
        runner.Step();
    }
    std::unique_ptr<Window> window;
};

TEST_F(HintDotsLevelTest, TheHintShowsTheSpotsLeftAndRollingOverThemWins) {
    Play("Level_PaintTheHeart");
    SpriteCheckPoints& heart = *Find("Heart").GetComponent<SpriteCheckPoints>();
    const int points = heart.GetCheckpoints().Count();
    ASSERT_GT(points, 50);
    ASSERT_LT(points, HintsPointsRenderer::kCapacity);
    EXPECT_EQ(DotsShown(), 0) << "no dots before the hint is bought";

    RollRows(-88, -40);
    const int left = heart.GetCheckpoints().Count();
    EXPECT_LT(left, points);
    HUD::Instance()->OnHintClick();
    runner.StepSeconds(0.3f); // the advert plays, then the hint shows
    EXPECT_EQ(DotsShown(), left) << "a dot on every spot still to cover";
    runner.StepSeconds(0.2f);
    rb::testing::ExpectMatchesReference(
        [] {
            Bitmap image;
            EXPECT_TRUE(Render::ReadPixels(image));
            return image;
        }(),
        "tests/game/reference/HintDots.png", "HintDots");

    RollRows(-40, 88);
    EXPECT_GE(heart.Progress(), 0.99f);
    ExpectWon();
    EXPECT_EQ(DotsShown(), 0) << "the win takes the hint away";
}

} // namespace
