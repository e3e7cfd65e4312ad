/*
 * Checks the three level texts that change their own wording: a quote typed over time, a word
 * hidden behind dots, and a banner whose background is sized to its text. A test builds its
 * objects from JSON through the fixture, calls the component as a level would, then steps the
 * runner and reads back the text or sizes. Text edits are read straight after the call, while
 * anything timed or laid out needs frames to pass first.
 */
#include "engine/render/SpriteRenderer.h"
#include "screens/FinalQuote.h"
#include "screens/HiddenWithDots.h"
#include "screens/TextWithBackground.h"
#include "tests/screens/LevelLooksFixture.h"

#include <vector>

namespace rb::testing {
namespace {

class LevelTextsTest : public LevelLooksFixture {};

// Twenty letters over 2 seconds make one letter every 0.1 s. With the delay of 1 s the first
// letter is due at 1.0 s and the last at 2.9 s, not at 3.0 s.
TEST_F(LevelTextsTest, QuoteIsHiddenAtStartThenTypesOneUnitPerIntervalAfterTheDelay) {
    Load(TextObject("Quote", "abcdefghijklmnopqrst", R"({"type": "FinalQuote"})"));
    EXPECT_EQ(TextOf("Quote"), "");
    Get<FinalQuote>("Quote").ShowQuote(2, 1);
    const double start = Time::TimeSinceStartPrecise();

    // When each length first shows, in seconds after the call.
    std::vector<double> shownAt;
    runner.StepUntil(
        [&] {
            size_t length = Get<TextRenderer>("Quote").Text().size();
            // A loop rather than a single push, so that two letters arriving in one frame both get
            // a time and index i in the list stays letter i of the quote.
            while (shownAt.size() < length)
                shownAt.push_back(Time::TimeSinceStartPrecise() - start);
            return length == 20;
        },
        300);
    // Guards the loop below: if stepping ended before the quote was complete, there would be too
    // few times to compare.
    ASSERT_EQ(shownAt.size(), 20u);
    const double frame = 1.0 / 30; // a step may end up to a frame late
    for (size_t i = 0; i < shownAt.size(); ++i) {
        EXPECT_GE(shownAt[i], 1 + 0.1 * i - 1e-4) << i;
        EXPECT_LE(shownAt[i], 1 + 0.1 * i + frame) << i;
    }
    EXPECT_EQ(TextOf("Quote"), "abcdefghijklmnopqrst");
}

TEST_F(LevelTextsTest, EmptyQuoteTypesNothingAndADeactivatedQuoteStops) {
    Load(TextObject("Empty", "", R"({"type": "FinalQuote"})") + ",\n" +
         TextObject("Quote", "hello", R"({"type": "FinalQuote"})"));
    Get<FinalQuote>("Empty").ShowQuote(1, 0);
    Get<FinalQuote>("Quote").ShowQuote(1, 0);
    // Five letters in 1 s come 0.2 s apart, so 0.3 s stops the quote partway through the word.
    runner.StepSeconds(0.3f);
    size_t typed = Get<TextRenderer>("Quote").Text().size();
    // Without at least one letter here, the equal length further down would also hold for a quote
    // that never began.
    EXPECT_GT(typed, 0u);
    Find("Quote")->SetActive(false);
    // A full second more would be enough to finish "hello" if typing went on while the object is
    // inactive.
    runner.StepSeconds(1);
    EXPECT_EQ(Get<TextRenderer>("Quote").Text().size(), typed);
    EXPECT_EQ(TextOf("Empty"), "");
}

TEST_F(LevelTextsTest, DotsRevealLetterByLetterAndCompleteAtTheFullWord) {
    Load(TextObject("Word", "abc", R"({"type": "HiddenWithDots"})"));
    auto& dots = Get<HiddenWithDots>("Word");
    EXPECT_EQ(TextOf("Word"), "...");
    dots.ShowNextLetter();
    EXPECT_EQ(TextOf("Word"), "a..");
    EXPECT_FALSE(dots.IsCompleted());
    dots.ShowNextLetter();
    dots.ShowNextLetter();
    EXPECT_EQ(TextOf("Word"), "abc");
    EXPECT_TRUE(dots.IsCompleted());
    // One call more than the word has letters must change nothing.
    dots.ShowNextLetter();
    EXPECT_EQ(TextOf("Word"), "abc");
}

TEST_F(LevelTextsTest, TimedRevealMakesOneStepPerLetterEvenAfterOneWasShown) {
    Load(TextObject("Word", "abc", R"({"type": "HiddenWithDots"})"));
    auto& dots = Get<HiddenWithDots>("Word");
    dots.ShowNextLetter();
    // The 3 seconds are divided by the full word length, giving 1 s per step, although one letter
    // is already open. The first step opens "b" on the next frame and the second opens "c" a
    // second later, between the checks at about 0.9 s and 1.1 s.
    dots.ShowFinalText(3, 0);
    runner.Step(); // a delay of 0 still waits for the next frame
    EXPECT_EQ(TextOf("Word"), "ab.");
    runner.StepSeconds(0.9f);
    EXPECT_EQ(TextOf("Word"), "ab.");
    runner.StepSeconds(0.2f);
    EXPECT_EQ(TextOf("Word"), "abc");
    EXPECT_TRUE(dots.IsCompleted());
}

// Middle fill, right cap, left cap, and the text as a child.
std::string Banner(const std::string& text) {
    // Both caps start 10 wide, so the 40 x 40 expected later can only come from the component.
    auto piece = [](const std::string& name) {
        return "{\"name\": \"" + name +
               "\", \"components\": [{\"type\": \"SpriteRenderer\", \"sprite\": \"images/square\", "
               "\"drawMode\": \"Sliced\", \"size\": [10, 40]}]}";
    };
    return R"({"name": "Banner", "components": [{"type": "SpriteRenderer", "sprite": "images/square",
               "drawMode": "Sliced", "size": [10, 40]}, {"type": "TextWithBackground"}],
               "children": [)" +
           piece("Right") + ", " + piece("Left") + ", " + TextObject("Label", text) + "]}";
}

TEST_F(LevelTextsTest, BackgroundFollowsTheTextAndHidesItsCapsWhenEmpty) {
    Load(Banner(""));
    runner.Step();
    auto& middle = Get<SpriteRenderer>("Banner");
    EXPECT_FLOAT_EQ(middle.size.x, 0);
    EXPECT_FALSE(Find("Banner/Right")->IsActiveSelf());
    EXPECT_FALSE(Find("Banner/Left")->IsActiveSelf());

    Get<TextWithBackground>("Banner").AddWord("cat");
    // The new width is worked out during a frame, so the sizes may be read only after this step.
    runner.Step();
    const float width = Get<TextRenderer>("Banner/Label").RenderedWidth();
    ASSERT_GT(width, 0);
    // The middle is the text width plus 20, and each cap is centred on one of its ends. A text 60
    // wide would give a middle of 80 with caps at 40 and -40.
    EXPECT_FLOAT_EQ(middle.size.x, width + 20);
    EXPECT_FLOAT_EQ(middle.size.y, 40);
    EXPECT_TRUE(Find("Banner/Right")->IsActiveSelf());
    EXPECT_EQ(Get<SpriteRenderer>("Banner/Right").size, (Vec2{40, 40}));
    EXPECT_NEAR(Find("Banner/Right")->GetTransform().Position().x, (width + 20) / 2, 1e-3);
    EXPECT_NEAR(Find("Banner/Left")->GetTransform().Position().x, -(width + 20) / 2, 1e-3);
}

TEST_F(LevelTextsTest, RemovingALongerWordEmptiesTheTextRatherThanFailing) {
    Load(Banner("cat"));
    auto& banner = Get<TextWithBackground>("Banner");
    banner.AddWord(" dog");
    // Removal goes by length and not by matching: "cat dog" loses its last three characters
    // although they are not "xyz".
    banner.RemoveFromEnd("xyz");
    EXPECT_EQ(TextOf("Banner/Label"), "cat ");
    banner.RemoveFromEnd("a much longer word");
    EXPECT_EQ(TextOf("Banner/Label"), "");
    banner.AddWord("z");
    banner.Reset();
    EXPECT_EQ(TextOf("Banner/Label"), "");
}

} // namespace
} // namespace rb::testing
