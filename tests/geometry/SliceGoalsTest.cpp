/*
 * Checks the goals that slicing can reach: a number of cuts, a small enough remaining area, a word
 * cut away, and a text revealed as cutting progresses. The counter is fed by raising the slicer's
 * event by hand, the area marker by resizing or destroying shapes, and the word by real cuts
 * through SpriteSlicer. Several results come only after a delay or a few frames, so the tests step
 * the runner just short of the limit and then past it.
 */
#include "engine/render/TextRenderer.h"
#include "engine/slicing/SpriteSlicer.h"
#include "engine/ui/Image.h"
#include "geometry/SliceAreaMarker.h"
#include "geometry/SliceCounter.h"
#include "geometry/SlicedWord.h"
#include "geometry/SlicersTarget.h"
#include "geometry/TextWithSliceProgress.h"
#include "geometry/UserControl_Slicer.h"
#include "tests/geometry/GeometryFixture.h"

using namespace rb;
using namespace rb::test;

namespace {

class SliceGoalsTest : public GeometryTest {};

TEST_F(SliceGoalsTest, TheCounterCountsDownAndHoldsTwoSecondsAfterTheLastSlice) {
    auto* slicer = scene->CreateObject("Slicer")->AddComponent<UserControl_Slicer>();
    Object* o = scene->CreateObject("Counter");
    auto* bar = o->AddComponent<Image>();
    auto* text = o->CreateChild("Text")->AddComponent<TextRenderer>();
    auto* counter = o->AddComponent<SliceCounter>();
    counter->slicer = slicer;
    counter->progress = bar;
    counter->slicesToComplete = 3;
    int completions = 0;
    counter->OnComplete.AddListener([&] { ++completions; });
    // Fields a scene file would set before the component is enabled.
    counter->SetEnabled(false);
    counter->SetEnabled(true);
    runner.Step();
    EXPECT_EQ(text->TextUtf8(), "3");

    // The event is raised with empty end points and nothing is cut: the counter counts events, not
    // pieces.
    slicer->OnSlice.Raise({}, {});
    runner.Step();
    EXPECT_EQ(text->TextUtf8(), "2");
    // After one slice of three the bar heads from 1 to 2/3. One frame covers a tenth of that gap
    // of 1/3, so it stands at about 0.967.
    EXPECT_NEAR(bar->fillAmount, 1 - (1.0f / 3) * 0.1f, 1e-4) << "a tenth of the way to 2/3 per frame";
    slicer->OnSlice.Raise({}, {});
    slicer->OnSlice.Raise({}, {});
    runner.Step();
    EXPECT_EQ(text->TextUtf8(), "0");
    runner.StepSeconds(1.9f);
    EXPECT_FALSE(counter->IsCompleted());
    // Comes 1.9 s into the wait. If it restarted the two seconds, the check 0.2 s later would
    // fail; if it were counted, the number would drop below 0.
    slicer->OnSlice.Raise({}, {}); // beyond the allowance: nothing changes
    runner.StepSeconds(0.2f);
    EXPECT_TRUE(counter->IsCompleted());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(counter->slicesToComplete, 0);
}

TEST_F(SliceGoalsTest, TheAreaMarkerHoldsBelowItsShareOnlyAndForgetsRemovedPieces) {
    Object* shapes = scene->CreateObject("Shapes");
    auto* marker = shapes->AddComponent<SliceAreaMarker>();
    Slicable2D* a = Shape("A", Box(0, 0, 100, 50), shapes);
    Shape("B", Box(0, 50, 100, 100), shapes);
    runner.Step();
    struct Case {
        float remaining; // of 10000, after B is gone
        bool holds;
    };
    // A and B cover 5000 each, so destroying B leaves half of the 10000.
    Object::Destroy(&shapes->FindChild("B")->GetComponent<Slicable2D>()->GetObject());
    runner.Step(2);
    EXPECT_FALSE(marker->IsCompleted()) << "half is left";
    // 490 is 4.9 % of 10000 and 500 exactly 5 %, which is already too much. The order matters: the
    // marker must go back to not completed when the area grows again.
    for (const Case c : {Case{490, true}, Case{500, false}, Case{10, true}}) {
        SCOPED_TRACE(c.remaining);
        // Ten wide and remaining / 10 high: for 490 the box is 10 by 49.
        a->GetObject().GetComponent<PolygonCollider2D>()->SetPath(0, Box(0, 0, 10, c.remaining / 10));
        // Changing the path is no slice, so the check is asked for directly.
        marker->Check();
        EXPECT_EQ(marker->IsCompleted(), c.holds);
    }
    Object::Destroy(&a->GetObject());
    runner.Step(2);
    EXPECT_TRUE(marker->IsCompleted()) << "a piece removed without a slice counts at once";
}

TEST_F(SliceGoalsTest, WordPiecesBelowTheMinimumAreNeverMadeAndTheTargetWaitsForTheRest) {
    auto* target = scene->CreateObject("Target")->AddComponent<SlicersTarget>();
    // 23 by 10 gives 230, so the cut at x 15 leaves 150 on the left and 80 on the right.
    Slicable2D* word = Shape("Word", Box(0, 0, 23, 10));
    auto* sliced = word->GetObject().AddComponent<SlicedWord>();
    sliced->target = target;
    Slicable2D* other = Shape("Other", Box(100, 0, 110, 10));
    other->GetObject().AddComponent<SlicedWord>(); // another word's piece, no target
    runner.Step();
    // Only the word that names this target is listed; the other one stays out of its count.
    EXPECT_EQ(target->AllSlicesOfWord.size(), 1u);
    EXPECT_FALSE(target->IsCompleted());

    // Halves of 150 and 80: only the larger becomes a piece.
    std::vector<SliceResult> results = SpriteSlicer::SliceAll({{15, -5}, {15, 15}});
    ASSERT_EQ(results.size(), 1u);
    ASSERT_EQ(results[0].pieces.size(), 1u);
    // The surviving piece spans x 0 to 15, and it is what the cut at x 7 meets next.
    EXPECT_NEAR(SpriteSlicer::ColliderPolygons(*results[0].pieces[0].Get())[0].Area(), 150, 0.01);
    runner.Step();
    EXPECT_EQ(target->AllSlicesOfWord.size(), 1u) << "the cut word left, its piece came";
    EXPECT_FALSE(target->IsCompleted());

    // A slice whose parts are all too small keeps the piece whole: chopping never wins.
    EXPECT_TRUE(SpriteSlicer::SliceAll({{7, -5}, {7, 15}}).empty()); // 70 and 80
    EXPECT_FALSE(target->IsCompleted());

    Object::Destroy(results[0].pieces[0].Get());
    runner.Step();
    // The other word still stands, but it has no target here and does not hold this one back.
    EXPECT_TRUE(target->IsCompleted());
}

// The word shape is 10 by 10, so a value passed to SetValue reads directly as a percentage of its
// area of 100.
class TextProgressTest : public GeometryTest {
protected:
    TextWithSliceProgress* Progress(const std::string& text) {
        Object* o = scene->CreateObject("Text");
        o->AddComponent<TextRenderer>()->SetText(text);
        auto* progress = o->AddComponent<TextWithSliceProgress>();
        // A piece in play keeps the text from revealing itself.
        auto* word = Shape("Word", Box(0, 0, 10, 10))->GetObject().AddComponent<SlicedWord>();
        progress->slicer = word;
        runner.Step();
        return progress;
    }
    std::string Shown(TextWithSliceProgress* p) {
        return p->GetObject().GetComponent<TextRenderer>()->TextUtf8();
    }
};

TEST_F(TextProgressTest, LettersFollowTheValueOneEveryTenthOfASecond) {
    TextWithSliceProgress* progress = Progress("ABCDEFGHIJ");
    EXPECT_EQ(Shown(progress), "");
    int completions = 0;
    Subscription s = progress->Complete.Subscribe([&](TextWithSliceProgress&) { ++completions; });
    progress->SetValue(50); // half of the 100-unit word
    // The first letter shows at once. The others follow a tenth of a second apart, up to 50 % of
    // ten letters, which is five.
    EXPECT_EQ(Shown(progress), "A");
    runner.StepSeconds(0.11f);
    EXPECT_EQ(Shown(progress), "AB");
    runner.StepSeconds(1);
    EXPECT_EQ(Shown(progress), "ABCDE");
    EXPECT_EQ(progress->ProgressPercent, 50);

    // A value may also fall: the text shrinks from five letters to one. 0.01 of 100 is a
    // thousandth of a letter, yet one is kept.
    progress->SetValue(0.01f);
    EXPECT_EQ(Shown(progress), "A") << "a tiny share still shows a letter";
    // 99.5 of 100 would be 9.95 letters, but it ends as the full text and 100 %.
    progress->SetValue(99.5f);
    progress->SetValue(99.6f); // a second call does not start a second reveal
    // From the one letter showing, nine more take about 0.9 s, well within 1.5 s. Two overlapping
    // reveals could raise Complete twice.
    runner.StepSeconds(1.5f);
    EXPECT_EQ(Shown(progress), "ABCDEFGHIJ");
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(progress->ProgressPercent, 100);
}

TEST_F(TextProgressTest, WithNoPieceLeftForATenthOfASecondTheWholeTextShows) {
    TextWithSliceProgress* progress = Progress("WORD");
    Object::Destroy(scene->Find("Word"));
    runner.StepSeconds(0.05f);
    // Half of the tenth of a second has passed, so nothing may show yet. SetValue is never called
    // here: the missing piece alone brings the text out.
    EXPECT_EQ(Shown(progress), "");
    runner.StepSeconds(0.5f);
    EXPECT_EQ(Shown(progress), "WORD");
}

} // namespace
