/*
 * Checks the looks through the values they write to their renderers, so no window or drawing is
 * needed. Masks, progress bars and doodles each put named numbers into a renderer's property
 * block, and the tests read them back after loading, after a call or after some frames. The win is
 * raised as a global event, which the components that asked for it answer on their own. By the
 * time Load returns, the components have already written their first values.
 */
#include "blocks/CanBeFound.h"
#include "blocks/CollisionTimer.h"
#include "core/Game.h"
#include "core/LevelInfo.h"
#include "engine/render/SpriteRenderer.h"
#include "screens/Doodle.h"
#include "screens/FinalQuote.h"
#include "screens/SpriteWithMask.h"
#include "screens/SpriteWithProgress.h"
#include "screens/TextWithMask.h"
#include "tests/screens/LevelLooksFixture.h"

namespace rb::testing {
namespace {

class MasksAndLooksTest : public LevelLooksFixture {
protected:
    // Reads one value from a copy of the renderer's block. The fallback of -99 lies outside the
    // values tested here, so a property that was never written fails the check and cannot pass for
    // a 0.
    static float Property(const Renderer& r, const char* name, float fallback = -99) {
        MaterialPropertyBlock block;
        r.GetPropertyBlock(block);
        return block.GetFloat(name, fallback);
    }
    void RaiseWinAnimation() {
        // An empty level is enough, since the tests look only at the reaction to the event and not
        // at its data.
        LevelInfo level;
        Game::LevelCompletedAnimationStarted.Raise(level);
    }
};

TEST_F(MasksAndLooksTest, MaskGoesOnAtTheFirstFrameAndACancelStaysForGood) {
    Load(Square("Picture", 0, 0, 0, 1, R"({"type": "SpriteWithMask"})") + ",\n" +
         TextObject("Words", "hidden", R"({"type": "TextWithMask"})"));
    auto& sprite = Get<SpriteRenderer>("Picture");
    auto& text = Get<TextRenderer>("Words");
    // A minimum of 0 with a maximum of 1 is the masked state. Cancelling raises the minimum to 1.
    EXPECT_FLOAT_EQ(Property(sprite, "_MinMaskValue"), 0);
    EXPECT_FLOAT_EQ(Property(sprite, "_MaxMaskValue"), 1);
    EXPECT_FLOAT_EQ(Property(text, "_MinMaskValue"), 0);
    Get<SpriteWithMask>("Picture").CancelMask();
    Get<TextWithMask>("Words").CancelMask();
    // Several frames pass so that a mask written again by a later update would be noticed.
    runner.Step(3);
    EXPECT_FLOAT_EQ(Property(sprite, "_MinMaskValue"), 1);
    EXPECT_FLOAT_EQ(Property(text, "_MinMaskValue"), 1);
}

// A mask cancelled in the frame its object is made, before it knows its renderer, stays cancelled
// (it used to be written to nothing and then masked by the first frame).
TEST_F(MasksAndLooksTest, CancelAndMaximumGivenBeforeStartAreKept) {
    Load(Square("Picture", 0, 0, 0, 1, R"({"type": "SpriteWithMask"})") + ",\n" +
         Square("Capped", 40, 0, 0, 1, R"({"type": "SpriteWithMask"})") + ",\n" +
         TextObject("Words", "hidden", R"({"type": "TextWithMask"})"));
    // The loaded objects have already started, so copies are made to get components that have not.
    // The calls on them have to come before the next step.
    Object* picture = Object::Instantiate(*Find("Picture"), nullptr);
    Object* capped = Object::Instantiate(*Find("Capped"), nullptr);
    Object* words = Object::Instantiate(*Find("Words"), nullptr);
    picture->GetComponent<SpriteWithMask>()->CancelMask();
    capped->GetComponent<SpriteWithMask>()->SetMaxMaskValue(0.5f);
    words->GetComponent<TextWithMask>()->CancelMask();
    runner.Step(2);
    EXPECT_FLOAT_EQ(Property(*picture->GetComponent<SpriteRenderer>(), "_MinMaskValue"), 1);
    // This copy is still masked; only its upper limit was changed, and the limit must survive the
    // start.
    EXPECT_FLOAT_EQ(Property(*capped->GetComponent<SpriteRenderer>(), "_MinMaskValue"), 0);
    EXPECT_FLOAT_EQ(Property(*capped->GetComponent<SpriteRenderer>(), "_MaxMaskValue"), 0.5f);
    EXPECT_FLOAT_EQ(Property(*words->GetComponent<TextRenderer>(), "_MinMaskValue"), 1);
}

TEST_F(MasksAndLooksTest, FoundObjectsAndTheWinLiftTheirMasks) {
    Load(Square("Found", 0, 0, 0, 1, R"({"type": "SpriteWithMask"}, {"type": "CanBeFound"})") + ",\n" +
         Square("OnWin", 40, 0, 0, 1, R"({"type": "SpriteWithMask", "CancelMaskOnComplete": true})") + ",\n" +
         TextObject("Reaction", "x", R"({"type": "TextWithMask"}, {"type": "OnCompleteCancelMask"})") +
         ",\n" + Square("Kept", 80, 0, 0, 1, R"({"type": "SpriteWithMask"})"));
    // Being found lifts the mask of that object alone, so the one waiting for the win is checked
    // before the event is raised.
    Get<CanBeFound>("Found").Found();
    EXPECT_TRUE(Get<SpriteWithMask>("Found").IsMaskCancelled());
    EXPECT_FALSE(Get<SpriteWithMask>("OnWin").IsMaskCancelled());
    RaiseWinAnimation();
    EXPECT_TRUE(Get<SpriteWithMask>("OnWin").IsMaskCancelled());
    EXPECT_TRUE(Get<TextWithMask>("Reaction").IsMaskCancelled());
    // A mask with neither the flag nor the helper component stays on, which shows that the win
    // does not lift masks in general.
    EXPECT_FALSE(Get<SpriteWithMask>("Kept").IsMaskCancelled());
}

TEST_F(MasksAndLooksTest, ProgressIsWrittenOnceThenOnlyOnChangeAndFollowsItsTimer) {
    Load(Square("Bar", 0, 0, 0, 1, R"({"type": "SpriteWithProgress"})") + ",\n" +
         Square("Drain", 0, 40, 0, 1, R"({"type": "SpriteWithProgress", "inverseProgress": true})") + ",\n" +
         R"({"name": "Timer", "components": [{"type": "CollisionTimer", "timeToDone": 2,
             "linkedSprites": ["Bar", "Drain"]}]})");
    auto& bar = Get<SpriteRenderer>("Bar");
    EXPECT_FLOAT_EQ(Property(bar, "_Progress"), 0);
    EXPECT_FLOAT_EQ(Property(Get<SpriteRenderer>("Drain"), "_Progress"), 1);
    // Left alone while the value stays: a value written behind its back survives.
    MaterialPropertyBlock block;
    // 0.7 is a value that the component would not write at this point, so finding it again after
    // three frames proves that no write took place.
    block.SetFloat("_Progress", 0.7f);
    bar.SetPropertyBlock(block);
    runner.Step(3);
    EXPECT_FLOAT_EQ(Property(bar, "_Progress"), 0.7f);

    // Half a second of the 2 s needed gives 0.5 / 2 = 0.25. The inverse bar shows 1 - 0.25 = 0.75.
    // Since the value changed, the 0.7 is now overwritten.
    Get<CollisionTimer>("Timer").AddStay(0.5f);
    runner.Step();
    EXPECT_FLOAT_EQ(Property(bar, "_Progress"), 0.25f);
    EXPECT_FLOAT_EQ(Property(Get<SpriteRenderer>("Drain"), "_Progress"), 0.75f);
}

TEST_F(MasksAndLooksTest, DoodleWritesItsLookEveryFramePingPongsAndStopsAtTheWin) {
    Load(Square("Sketch", 0, 0, 0, 1, R"({"type": "Doodle", "StopOnComplete": true})"));
    auto& sketch = Get<SpriteRenderer>("Sketch");
    auto& doodle = Get<Doodle>("Sketch");
    runner.Step();
    // The scene data sets neither value, so these are the component's defaults.
    EXPECT_FLOAT_EQ(Property(sketch, "_NoiseScale"), 2);
    EXPECT_FLOAT_EQ(Property(sketch, "_NoiseSnap"), 0.25f);

    doodle.AlwaysChangeColor(Color::Black(), Color::White(), 0.25f);
    // Half of the 0.25 s needed from black to white, so red should be near 0.5. One frame moves it
    // by about 0.07, which the tolerance of 0.1 covers.
    runner.StepSeconds(0.125f);
    MaterialPropertyBlock block;
    sketch.GetPropertyBlock(block);
    EXPECT_NEAR(block.GetColor("_Color").r, 0.5f, 0.1f);
    doodle.SetColor(Color{1, 0, 0, 1});
    // Longer than a full run from one colour to the other, so a ping-pong still active would have
    // replaced the red.
    runner.StepSeconds(0.3f);
    sketch.GetPropertyBlock(block);
    EXPECT_EQ(block.GetColor("_Color"), (Color{1, 0, 0, 1})) << "the ping-pong is over";

    RaiseWinAnimation();
    // The win reaches the renderer with the next frame's write, so a step is needed before
    // reading.
    runner.Step();
    EXPECT_FLOAT_EQ(Property(sketch, "_NoiseScale"), 0);
}

TEST_F(MasksAndLooksTest, ShowOnCompleteTypesItsQuoteAtTheWin) {
    Load(TextObject("Quote", "done", R"({"type": "FinalQuote"},
                    {"type": "ShowOnComplete", "showTime": 0.4, "showDelay": 0.1})"));
    runner.Step();
    EXPECT_EQ(TextOf("Quote"), "");
    EXPECT_EQ(Find("Quote")->GetTransform().LocalScale().x, 1) << "a quote is not shrunk away";
    RaiseWinAnimation();
    // Four letters in 0.4 s come 0.1 s apart. With the delay of 0.1 s the last is due at 0.4 s, so
    // 0.7 s leaves room to spare.
    runner.StepSeconds(0.7f);
    EXPECT_EQ(TextOf("Quote"), "done");
}

} // namespace
} // namespace rb::testing
