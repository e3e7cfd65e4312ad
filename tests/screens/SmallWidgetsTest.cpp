/*
 * Tests two small widgets on objects loaded from scene text: a typed answer that compares itself
 * with an expected result, and a sprite that steps through a list of frames. Both are driven by
 * direct calls, and the checks read the visible text or sprite beside the widget's own state.
 */
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "screens/FrameByFrameAnimation.h"
#include "screens/TextResult.h"
#include "tests/screens/LevelLooksFixture.h"

namespace rb::testing {
namespace {

class SmallWidgetsTest : public LevelLooksFixture {};

TEST_F(SmallWidgetsTest, TypedAnswerCompletesOnItsResultInAnyCaseAndClearsToAQuestionMark) {
    Load(TextObject("Answer", "", R"({"type": "TextResult", "result": "Ab", "maxLen": 3})"));
    auto& answer = Get<TextResult>("Answer");
    EXPECT_EQ(TextOf("Answer"), "?");
    answer.AddText("a");
    EXPECT_EQ(TextOf("Answer"), "a") << "the first key replaces the question mark";
    EXPECT_FALSE(answer.IsCompleted());
    answer.AddText("B");
    EXPECT_TRUE(answer.IsCompleted());
    // The limit is tested before a piece is added and not after: "aB" has 2 characters, under the
    // limit of 3, so "cd" goes in whole and makes 4. The next piece is then refused.
    answer.AddText("cd");
    EXPECT_EQ(TextOf("Answer"), "aBcd") << "a piece may run past maxLen";
    answer.AddText("e");
    EXPECT_EQ(TextOf("Answer"), "aBcd");
    EXPECT_FALSE(answer.IsCompleted());
    answer.Clear();
    EXPECT_EQ(TextOf("Answer"), "?");
    EXPECT_FALSE(answer.IsCompleted());
}

TEST_F(SmallWidgetsTest, FramesSwitchInRangeOnlyAndARandomFrameIsAnotherOne) {
    Load(R"({"name": "Lamp", "components": [{"type": "SpriteRenderer"},
             {"type": "FrameByFrameAnimation", "frames": ["images/star", "images/heart", "images/circle"]}]},
            {"name": "Empty", "components": [{"type": "SpriteRenderer"}, {"type": "FrameByFrameAnimation"}]})");
    auto& lamp = Get<FrameByFrameAnimation>("Lamp");
    auto& sprite = Get<SpriteRenderer>("Lamp");
    EXPECT_EQ(sprite.sprite, lamp.frames[0]);
    // Three frames give the valid indexes 0 to 2, so 7 and -1 are both ignored and the frame stays
    // at 0.
    lamp.ChangeTo(7);
    lamp.ChangeTo(-1);
    EXPECT_EQ(lamp.CurrentFrame(), 0);
    lamp.ChangeToNext();
    lamp.ChangeToNext();
    lamp.ChangeToNext();
    EXPECT_EQ(lamp.CurrentFrame(), 0) << "wraps round";
    // Repeated because one draw proves little: an even pick among all three frames would avoid the
    // current one 20 times running only about 3 times in 10,000.
    for (int i = 0; i < 20; ++i) {
        int before = lamp.CurrentFrame();
        lamp.ChangeToRandom();
        EXPECT_NE(lamp.CurrentFrame(), before);
        EXPECT_EQ(sprite.sprite, lamp.frames[lamp.CurrentFrame()]);
    }
    auto& empty = Get<FrameByFrameAnimation>("Empty");
    empty.ChangeToNext(); // used to be a modulo by zero
    empty.ChangeToRandom();
    EXPECT_EQ(empty.CurrentFrame(), 0);
}

} // namespace
} // namespace rb::testing
