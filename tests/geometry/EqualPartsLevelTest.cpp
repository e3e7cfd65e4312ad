/*
 * Cuts real shapes in a small scene and checks the verdict, the labels and the record of cuts that
 * follow. For the equal parts tests the fixture builds a level, slices it directly through
 * SpriteSlicer and then tells the script a slice was made. The verdict comes with a delay, so
 * these tests advance time and read the arbiter beside the script. The history test works the
 * other way: it cuts through the slicer component and counts the lines that appear under the
 * history object.
 */
#include "core/ImgLevel_CompleteMarker.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/slicing/SpriteSlicer.h"
#include "geometry/LevelSliceEqualParts.h"
#include "geometry/SlicesHistory.h"
#include "geometry/UserControl_Slicer.h"
#include "tests/geometry/GeometryFixture.h"

#include <algorithm>

using namespace rb;
using namespace rb::test;

namespace {

// Each call to Level builds a new level object and points arbiter at its marker, so arbiter is
// valid only while the latest level lives.
class EqualPartsLevelTest : public GeometryTest {
protected:
    // A 300 x 100 shape under the level object, a label template and the arbiter beside the script.
    LevelSliceEqualParts* Level(int pieces) {
        Object* level = scene->CreateObject("Level");
        arbiter = level->AddComponent<ImgLevel_CompleteMarker>();
        Slicable2D* shape = Shape("Shape", Box(0, 0, 300, 100), level);
        Object* label = level->CreateChild("Label");
        label->AddComponent<TextRenderer>();
        label->SetActive(false);
        auto* script = level->AddComponent<LevelSliceEqualParts>();
        script->sliceObject = shape;
        script->label = label->GetComponent<TextRenderer>();
        script->piecesCount = pieces;
        runner.Step();
        return script;
    }
    // Cuts vertically at x, from y -10 to 110, so the line passes right through the 100-unit
    // height. SliceAll is called without a slicer component, so the script is told of the cut by
    // hand. The cut must hit something: an empty result fails the test.
    void Slice(LevelSliceEqualParts* script, float x) {
        ASSERT_FALSE(SpriteSlicer::SliceAll({{x, -10}, {x, 110}}).empty());
        script->SliceWasMade();
        runner.Step();
    }
    ImgLevel_CompleteMarker* arbiter = nullptr;
};

// Cuts at 100 and 200 leave three parts of 33.3 %. Cuts at 78 and 200 leave widths of 78, 122 and
// 100, which is 26 %, 40.7 % and 33.3 %.
TEST_F(EqualPartsLevelTest, ThreeThirdsPassAndAPartOff7PointsFromAThirdFails) {
    struct Case {
        float first, second; // the two cuts along x
        bool passes;
    };
    // 26 % is 7.3 points from a third: integer division (33) would have let it pass.
    for (const Case c : {Case{100, 200, true}, Case{78, 200, false}}) {
        SCOPED_TRACE(c.first);
        LevelSliceEqualParts* script = Level(3);
        Slice(script, c.first);
        // Two parts out of three decide nothing yet, neither success nor failure.
        EXPECT_FALSE(arbiter->IsReportedCompleted() || arbiter->IsReportedFailed());
        Slice(script, c.second);
        runner.StepSeconds(1.9f);
        EXPECT_FALSE(arbiter->IsReportedCompleted() || arbiter->IsReportedFailed())
            << "the verdict waits 2 s";
        runner.StepSeconds(0.2f);
        EXPECT_EQ(arbiter->IsReportedCompleted(), c.passes);
        EXPECT_EQ(arbiter->IsReportedFailed(), !c.passes);
        // SliceAll names no target, so the finished level has to go before the next case cuts
        // along the same range of x.
        Object::Destroy(&script->GetObject());
        runner.Step();
    }
}

TEST_F(EqualPartsLevelTest, SliversAreNeverPartsAndTwoPartsArePushedFiveUnitsApartAndLabelled) {
    LevelSliceEqualParts* script = Level(2);
    // A 900-unit sliver off the end: no piece is made for it.
    Slice(script, 291);
    // The shape is now 291 wide. The 9 by 100 end is gone, and one piece remains for the next cut,
    // which splits it into 150 and 141.
    EXPECT_EQ(script->GetObject().GetComponentsInChildren<Slicable2D>().size(), 1u);
    Slice(script, 150);
    std::vector<Slicable2D*> pieces = script->GetObject().GetComponentsInChildren<Slicable2D>();
    ASSERT_EQ(pieces.size(), 2u);
    // Positions are taken before the wait, because the push comes during it. Moving 5 units each
    // could also mean moving side by side, so the distance between the pieces must grow as well.
    const Vec3 before0 = pieces[0]->GetTransform().Position(), before1 = pieces[1]->GetTransform().Position();
    runner.StepSeconds(2.1f);
    EXPECT_NEAR((pieces[0]->GetTransform().Position() - before0).Length(), 5, 0.01);
    EXPECT_NEAR((pieces[1]->GetTransform().Position() - before1).Length(), 5, 0.01);
    EXPECT_GT(Vec3::Distance(pieces[0]->GetTransform().Position(), pieces[1]->GetTransform().Position()),
              Vec3::Distance(before0, before1));
    std::vector<std::string> labels;
    for (int i = 0; i < script->GetObject().ChildCount(); ++i) {
        Object* child = script->GetObject().GetChild(i);
        // Skips the inactive label template, whose text is not a result; children without a
        // TextRenderer are passed over too.
        if (child->IsActiveSelf())
            if (auto* text = child->GetComponent<TextRenderer>()) labels.push_back(text->TextUtf8());
    }
    // 150 and 141 of the 300 units' width: shares of the whole shape, the dropped sliver included.
    std::sort(labels.begin(), labels.end());
    // 150 / 300 is 50 % and 141 / 300 is 47 %. Measured against the remaining 291 they would come
    // to about 52 % and 48 %.
    EXPECT_EQ(labels, (std::vector<std::string>{"47%", "50%"}));
    EXPECT_TRUE(arbiter->IsReportedCompleted());
}

TEST_F(EqualPartsLevelTest, TheHistoryKeepsALineForEverySliceThatCut) {
    auto* slicer = scene->CreateObject("Slicer")->AddComponent<UserControl_Slicer>();
    Object* history = scene->CreateObject("History");
    history->CreateChild("Item")->AddComponent<LineRenderer>();
    auto* lines = history->AddComponent<SlicesHistory>();
    lines->slicer = slicer;
    lines->SetEnabled(false); // as a scene file sets the slicer before enabling
    lines->SetEnabled(true);
    Shape("Shape", Box(0, 0, 100, 100));
    runner.Step();
    EXPECT_FALSE(history->GetChild(0)->IsActiveSelf()) << "the template hides";
    EXPECT_TRUE(slicer->LinearSliceOrCut({50, -10}, {50, 110}));
    EXPECT_FALSE(slicer->LinearSliceOrCut({500, -10}, {500, 110}));
    // The template and one line: the cut at x 500 misses the 0 to 100 box, returns false and adds
    // nothing.
    ASSERT_EQ(history->ChildCount(), 2);
    auto* line = history->GetChild(1)->GetComponent<LineRenderer>();
    ASSERT_EQ(line->PositionCount(), 2);
    // The ends are kept as they were given, y -10 and 110, not trimmed to the box; only z is set,
    // to -9.
    EXPECT_EQ(line->GetPosition(0), Vec3(50, -10, -9));
    EXPECT_EQ(line->GetPosition(1), Vec3(50, 110, -9));
}

} // namespace
