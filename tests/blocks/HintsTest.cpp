/*
 * Checks that hint objects stay hidden or idle until the hint is shown and go back when it is
 * hidden. Scenes are loaded from JSON; hints are then triggered either through the Game events or
 * by calling Show on the component, and frames are stepped before an arrow's line is read. A stub
 * HUD catches the report of a level that has no hint.
 */
#include "BlocksFixture.h"
#include "blocks/ActionHint.h"
#include "blocks/ArrowHint.h"
#include "blocks/SpriteHint.h"
#include "core/Game.h"
#include "core/LevelHud.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"

#include <cmath>

using namespace rb;
using rb::testing::BlocksFixture;

namespace {

class HintsTest : public BlocksFixture {
protected:
    // An arrow from (-100, 0) to (100, 0).
    void LoadArrow(const std::string& settings) {
        // The settings land inside the ArrowHint object right after its target, so they must be
        // empty or begin with a comma, as in `, "curveMag": 0`.
        Load(R"({"name": "From", "position": [-100, 0, 0]}, {"name": "To", "position": [100, 0, 0]},
                {"name": "Arrow", "components": [{"type": "LineRenderer"},
                 {"type": "ArrowHint", "current": "From", "target": "To")" +
             settings + "}]}");
    }
    LineRenderer& Line() { return Get<LineRenderer>("Arrow"); }
};

// The overrides do nothing except count NoHintsOnLevel calls, so a test can read how often the HUD
// was told.
struct FakeHud : LevelHud {
    void PrepareLevelTiles(int) override {}
    void InitLargeCategoryScreen() override {}
    bool ShowCategoryScreen() override { return false; }
    bool ShowAdLevelOffer(const LevelInfo&) override { return false; }
    void NoHintsOnLevel() override { ++noHints; }
    int noHints = 0;
};

} // namespace

TEST_F(HintsTest, AnArrowShowsOnlyOnceTheHintIsPaidForAndGoesAtTheWin) {
    LoadArrow("");
    EXPECT_EQ(Line().PositionCount(), 0);
    Game::OnShowHints();
    runner.Step();
    // Ten points run from index 0 at From to index 9 at To. They lie at z 10 although both objects
    // are at z 0.
    ASSERT_EQ(Line().PositionCount(), 10);
    EXPECT_EQ(Line().GetPosition(0), Vec3(-100, 0, 10));
    EXPECT_EQ(Line().GetPosition(9), Vec3(100, 0, 10));
    EXPECT_GT(Line().GetPosition(4).y, 10.0f) << "the default bend is to the left of the way";
    Game::OnHideHints();
    runner.Step();
    EXPECT_EQ(Line().PositionCount(), 0);
}

TEST_F(HintsTest, TheBendFollowsItsSettings) {
    struct Case {
        const char* settings;
        float middleY; // sign of the middle point's y, or 0 for a straight line
    };
    const Case cases[] = {{R"(, "curveMag": 0)", 0}, {R"(, "inverse": true)", -1}, {"", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        LoadArrow(c.settings);
        Get<ArrowHint>("Arrow").Show();
        runner.Step();
        // Ten points have no exact middle, so index 5 stands in for it. Multiplying by the
        // expected sign lets one comparison serve both bends: a y of -20 with sign -1 gives 20,
        // which passes.
        float y = Line().GetPosition(5).y;
        if (c.middleY == 0)
            EXPECT_NEAR(y, 0, 1e-4f);
        else
            EXPECT_GT(y * c.middleY, 10.0f);
    }
}

TEST_F(HintsTest, AnArrowWhoseObjectIsGoneDrawsNothing) {
    LoadArrow("");
    Get<ArrowHint>("Arrow").Show();
    runner.Step();
    EXPECT_EQ(Line().PositionCount(), 10);
    Object::Destroy(Find("From"));
    // The arrow may take up to two frames to drop its points after the destroy.
    runner.Step(2);
    EXPECT_EQ(Line().PositionCount(), 0);
}

TEST_F(HintsTest, HiddenObjectsSpritesAndActionsComeWithTheHint) {
    Load(R"({"name": "Shown", "components": [{"type": "ObjectHint"}], "children": [{"name": "Part"}]},
            {"name": "Glow", "components": [{"type": "SpriteRenderer", "sprite": "images/star"}, {"type": "SpriteHint"}]},
            {"name": "Act", "components": [{"type": "ActionHint"}]})");
    int acted = 0;
    Get<ActionHint>("Act").OnHint.AddListener([&] { ++acted; });
    // The component sits on the parent, but it is the child that gets switched. The lookup by path
    // has to work for an inactive child too.
    EXPECT_FALSE(Find("Shown/Part")->IsActiveSelf());
    EXPECT_FALSE(Get<SpriteRenderer>("Glow").IsEnabled());
    Game::OnShowHints();
    EXPECT_TRUE(Find("Shown/Part")->IsActiveSelf());
    EXPECT_TRUE(Get<SpriteRenderer>("Glow").IsEnabled());
    EXPECT_EQ(acted, 1);
    Game::OnHideHints();
    EXPECT_FALSE(Find("Shown/Part")->IsActiveSelf());
    EXPECT_FALSE(Get<SpriteRenderer>("Glow").IsEnabled());
    EXPECT_EQ(acted, 1) << "an action is not taken back";
}

TEST_F(HintsTest, ALevelWithoutAHintTellsTheHud) {
    FakeHud hud;
    LevelHud::SetCurrent(&hud);
    Load(R"({"name": "Marker", "components": [{"type": "NoHintMarker"}]})");
    // The marker reports during Load, so the HUD is set before it and cleared straight after,
    // before the local object goes out of scope.
    LevelHud::SetCurrent(nullptr);
    EXPECT_EQ(hud.noHints, 1);
}
