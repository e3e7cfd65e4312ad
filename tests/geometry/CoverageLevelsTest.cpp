// The two coverage level scripts played by touch: pieces dragged onto a picture, measured a moment
// after each release, with hint arrows from the pieces to where they started.
#include "DrawingFixture.h"
#include "blocks/ArrowHint.h"
#include "core/Game.h"
#include "core/ImgLevel_CompleteMarker.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "geometry/LevelColorFill.h"
#include "geometry/LevelFitWithColliders.h"
#include "geometry/SpriteCheckPoints.h"

using namespace rb;

namespace {

// Plays the coverage levels through touch input: a round piece is dragged onto a square picture,
// and the level script measures the coverage a short delay after the release. LevelColorFill can
// be added to the same object, where it contributes hint arrows while LevelFitWithColliders still
// does the measuring. Each check therefore has to wait out the delay after a drag before it reads
// the progress.
class CoverageLevelsTest : public rb::testing::DrawingFixture {
protected:
    // A 32-unit square of 9 checkpoints and one round piece of radius 30 lying beside it, which
    // covers the whole square once centred on it.
    void LoadLevel(bool withColorFill) {
        Load(std::string(R"({"name": "Fit", "components": [{"type": "ImgLevel_CompleteMarker"},
                 {"type": "LevelFitWithColliders"})") +
             (withColorFill ? R"(, {"type": "LevelColorFill", "hintTemplate": "Hint"})" : "") + R"(],
             "children": [
                {"name": "Square", "components": [{"type": "SpriteRenderer", "sprite": "images/square"},
                    {"type": "SpriteCheckPoints", "interval": 16}]},
                {"name": "Piece", "position": [100, -100, 0],
                 "components": [{"type": "CircleCollider2D", "radius": 30}]}]},
            {"name": "Drag", "components": [{"type": "UserControl_DragObject", "dragObject": "Fit/Piece",
                                             "dragRadius": 40}]},
            {"name": "Hint", "active": false, "components": [{"type": "LineRenderer"}, {"type": "ArrowHint"}]})");
    }
    void DragPiece(const Vec3& to) {
        Vec3 at = Find("Fit/Piece")->GetTransform().Position();
        // The touch lands on the piece's present position, within dragRadius, so the drag always
        // picks it up.
        Down(at);
        runner.Step();
        for (int i = 1; i <= 30; ++i) { // held at the end until the smoothed pointer catches up
            // The target is reached at i = 10, and the remaining 20 frames hold the pointer there.
            Move(Vec3::Lerp(at, to, std::min(i / 10.f, 1.f)));
            runner.Step();
        }
        Up(to);
        runner.Step();
    }
    SpriteCheckPoints& Square() { return Get<SpriteCheckPoints>("Fit/Square"); }
    bool Won() { return Get<ImgLevel_CompleteMarker>("Fit").IsReportedCompleted(); }
};

TEST_F(CoverageLevelsTest, ThePictureIsMeasuredAMomentAfterEachReleaseAndCompletesTheLevel) {
    LoadLevel(false);
    // The scene leaves manualMode unset; the level script turns it on, which keeps the piece from
    // consuming points while it is dragged.
    EXPECT_TRUE(Square().manualMode);
    // From (40, 0) the points at x = 16 are at most sqrt(24² + 16²), about 28.8, away and so
    // within the radius of 30. The middle column is at least 40 away, which leaves 3 of 9.
    DragPiece({40, 0, 0}); // over the right-hand column only
    EXPECT_EQ(Square().ManualProgress(), 0) << "measured only once the drop has settled";
    // The extra 0.05 s carries the clock safely past the delay.
    runner.StepSeconds(LevelFitWithColliders::kMeasureDelay + 0.05f);
    EXPECT_FLOAT_EQ(Square().ManualProgress(), 3.f / 9);
    EXPECT_EQ(Square().GetCheckpoints().Count(), 9) << "measuring consumes nothing";
    EXPECT_FALSE(Won());
    // Centred, the piece reaches every corner, since they are about 22.6 away and its radius is
    // 30.
    DragPiece({0, 0, 0});
    runner.StepSeconds(LevelFitWithColliders::kMeasureDelay + 0.05f);
    EXPECT_FLOAT_EQ(Square().ManualProgress(), 1);
    EXPECT_TRUE(Won());
    // Taking the piece off again would measure 0 if the script still responded to releases.
    DragPiece({100, -100, 0});
    runner.StepSeconds(LevelFitWithColliders::kMeasureDelay + 0.05f);
    EXPECT_FLOAT_EQ(Square().ManualProgress(), 1) << "no measuring once the picture is covered";
}

TEST_F(CoverageLevelsTest, ColorFillPointsOneArrowPerPieceBackToItsStartOnTheFirstHintOnly) {
    LoadLevel(true);
    auto& fill = Get<LevelColorFill>("Fit");
    ASSERT_EQ(fill.Items().size(), 1u);
    // The marker is a separate object under the level, named after the piece, so it keeps the
    // starting position when the piece moves.
    Object* place = Find("Fit/Piece place");
    ASSERT_TRUE(place);
    EXPECT_EQ(place->GetTransform().Position(), Vec3(100, -100, 0));
    EXPECT_TRUE(fill.Hints().empty());

    // The piece has to be away from its start, otherwise the arrow would have no length to show.
    DragPiece({40, 0, 0});
    Game::OnShowHints();
    Game::OnShowHints();
    runner.Step();
    ASSERT_EQ(fill.Hints().size(), 1u) << "made on the first hint only";
    // The arrow is a copy of the template, parented to the level; it runs from the piece as it
    // moves to the fixed marker.
    ArrowHint& hint = *fill.Hints()[0].Get();
    EXPECT_EQ(hint.GetObject().Parent(), Find("Fit"));
    EXPECT_EQ(hint.current.Get(), Find("Fit/Piece"));
    EXPECT_EQ(hint.target.Get(), place);
    EXPECT_GT(hint.GetComponent<LineRenderer>()->PositionCount(), 1) << "shown";
    EXPECT_FALSE(Find("Hint")->IsActiveSelf()) << "the template stays hidden";

    DragPiece({0, 0, 0});
    runner.StepSeconds(LevelFitWithColliders::kMeasureDelay + 0.05f);
    EXPECT_TRUE(Won()) << "measured and completed by the fitting script on the same level";
}

} // namespace
