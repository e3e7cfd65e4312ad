/*
 * Loads a small fluid and an object that draws it, raises the level-completed event by hand, then
 * samples the drawn particle scale at two moments of the shrink.
 */
#include "BlockScene.h"
#include "core/LevelInfo.h"
#include "engine/render/TextRenderer.h"
#include "fluid/FluidComponents.h"
#include "fluid/FluidSpritesRenderer.h"
#include "fluid/Skin.h"

using namespace rb;
using rb::testing::BlockScene;

namespace {

class HideFluidOnCompleteTest : public BlockScene {
protected:
    void SetUp() override {
        BlockScene::SetUp();
        // Comes before the test's Load, whose scene text asks for the fluid components by type
        // name.
        RegisterFluidComponents();
    }
};

// The fluid look comes first: its squares shrink away over a second, and its text stays.
TEST_F(HideFluidOnCompleteTest, AFluidLookShrinksAwayInsteadOfBeingSwitchedOff) {
    Load(R"({"name": "Fluid", "components": [{"type": "Fluid", "simulationPars": {"capacity": 4, "h": 6,
              "maxDisplacement": 1, "velocityLimit": 20, "restDensity": 2, "k": 0.3}}]},
            {"name": "Look", "components": [{"type": "MeshRenderer"}, {"type": "FluidSpritesRenderer", "fluid": "Fluid"},
              {"type": "TextRenderer", "text": "Water"}, {"type": "HideOnComplete"}]})");
    const FluidSpritesRenderer& look = *Find("Look").GetComponent<FluidSpritesRenderer>();
    LevelInfo level;
    Game::LevelCompletedAnimationStarted.Raise(level);
    // Half of the one-second shrink should leave a scale near 0.5; the 0.05 margin absorbs frame
    // rounding.
    runner.StepSeconds(0.5f);
    EXPECT_NEAR(look.skin->particleScale, 0.5f, 0.05f);
    // Brings the total to 1.1 s, just past the end.
    runner.StepSeconds(0.6f);
    EXPECT_LT(look.skin->particleScale, 0.05f);
    EXPECT_TRUE(Find("Look").IsActiveSelf());
    EXPECT_TRUE(Find("Look").GetComponent<TextRenderer>()->IsEnabled());
}

} // namespace
