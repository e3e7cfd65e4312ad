// The remaining checkpoints of a coverage goal shown as hint dots while hints are on.
#include "DrawingFixture.h"
#include "core/Game.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/render/MeshRenderer.h"
#include "fluid/FluidComponents.h"
#include "geometry/SpriteCheckPoints.h"

using namespace rb;

namespace {

// Follows the checkpoints still to be covered from a coverage goal to the dots drawn for them. The
// ShowHints and HideHints events switch the display, the sponge covers points as it moves, and the
// dots are counted from the renderer's mesh after a frame. Hints stay on between steps until
// HideHints is raised.
class CheckpointHintDotsTest : public rb::testing::DrawingFixture {
protected:
    void SetUp() override {
        DrawingFixture::SetUp();
        // Registered before any scene is loaded, because Load creates components by their type
        // name.
        RegisterFluidComponents();
    }
    // A 32-unit square with a 3 by 3 grid, a sponge far away, and the dot renderer.
    SpriteCheckPoints& LoadSquare(bool showHints) {
        Load(std::string(
                 R"({"name": "Square", "components": [{"type": "SpriteRenderer", "sprite": "images/square"},
                 {"type": "SpriteCheckPoints", "interval": 16, "checkCollider": "Sponge", "showHints": )") +
             (showHints ? "true" : "false") + R"(}]},
                {"name": "Sponge", "position": [100, 100, 0], "components": [{"type": "CircleCollider2D", "radius": 10}]},
                {"name": "Dots", "components": [{"type": "MeshRenderer"}, {"type": "HintsPointsRenderer"}]})");
        return Get<SpriteCheckPoints>("Square");
    }
    // Dots on screen after one more frame.
    int DotsAfterAFrame() {
        runner.Step();
        const std::vector<Vec3>& v = Find("Dots")->GetComponent<MeshRenderer>()->mesh->Positions();
        int shown = 0;
        // Each dot takes four vertices, and k and k + 2 are two of its corners. A slot with both
        // at the origin counts as unused; a dot centred on the origin still counts, as its corners
        // lie away from it.
        for (size_t k = 0; k < v.size(); k += 4)
            shown += v[k].x != 0 || v[k].y != 0 || v[k + 2].x != 0 || v[k + 2].y != 0;
        return shown;
    }
};

TEST_F(CheckpointHintDotsTest, RemainingPointsAreFedWhileHintsAreShownUntilTheGoalHolds) {
    SpriteCheckPoints& grid = LoadSquare(true);
    EXPECT_EQ(DotsAfterAFrame(), 0) << "no hint asked for yet";
    Game::ShowHints.Raise();
    EXPECT_EQ(DotsAfterAFrame(), 9);
    // The sponge's radius of 10 is less than the spacing of 16, so it covers the corner point
    // alone: 9 - 1 = 8.
    Find("Sponge")->GetTransform().SetPosition({-16, -16, 0});
    EXPECT_EQ(DotsAfterAFrame(), 8) << "the covered corner is no longer shown";
    Game::HideHints.Raise();
    EXPECT_EQ(DotsAfterAFrame(), 0);

    Game::ShowHints.Raise();
    // The farthest points lie 16 * sqrt(2), about 22.6, from the centre, so a radius of 40 covers
    // them all at once.
    Find("Sponge")->GetComponent<CircleCollider2D>()->SetRadius(40);
    Find("Sponge")->GetTransform().SetPosition({0, 0, 0});
    EXPECT_EQ(DotsAfterAFrame(), 0) << "a goal that holds shows nothing";
    EXPECT_TRUE(grid.IsCompleted());
}

TEST_F(CheckpointHintDotsTest, AGoalThatKeepsItsHintsToItselfFeedsNothing) {
    LoadSquare(false);
    Game::ShowHints.Raise();
    EXPECT_EQ(DotsAfterAFrame(), 0);
}

} // namespace
