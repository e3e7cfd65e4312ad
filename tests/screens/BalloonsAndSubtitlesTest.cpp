/*
 * Drives speech balloons and translated captions from JSON scenes and checks the scale, text,
 * visibility and depth that result. Balloons are moved either by a timeline set to chosen times or
 * by an animator that runs on stepped seconds. Captions read their words from a temporary strings
 * folder, and the language has to be chosen before the scene is loaded. The localisation object is
 * shared by the whole process, so the caption fixture puts its language and folder back after each
 * test.
 */
#include "core/Game.h"
#include "core/LevelInfo.h"
#include "engine/anim/Timeline.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/vantrel/Vantrel.h"
#include "screens/Subtitle.h"
#include "screens/TextBaloon.h"
#include "screens/TextBaloonBehaviour.h"
#include "tests/engine/vantrel/TempFolder.h"
#include "tests/screens/LevelLooksFixture.h"

#include <cmath>

namespace rb::testing {
namespace {

TEST(BalloonPop, StartsNearItsShareWobblesAndEndsAtOne) {
    EXPECT_FLOAT_EQ(TextBaloon::PopScale(0), 0);
    EXPECT_NEAR(TextBaloon::PopScale(0.001f), 0.001f, 5e-4);
    // Halfway through, the scale is already slightly above 1, so the pop overshoots before it
    // settles at exactly 1.
    EXPECT_NEAR(TextBaloon::PopScale(0.5f), 1.00265f, 1e-5);
    EXPECT_FLOAT_EQ(TextBaloon::PopScale(1), 1);
}

class BalloonsTest : public LevelLooksFixture {
protected:
    // The argument is spliced in as further members of the Timeline component. playOnAwake is
    // false so that only SetTime and Evaluate move the clip.
    void LoadBalloon(const std::string& timeline) {
        Load(R"({"name": "Balloon", "components": [{"type": "TextBaloon", "txt": "Balloon/Words"}],
                 "children": [)" +
             TextObject("Words", "") + R"(]},
               {"name": "Director", "components": [{"type": "Timeline", "playOnAwake": false, )" +
             timeline + "}]}");
    }
    float Scale() { return Find("Balloon")->GetTransform().LocalScale().x; }
};

TEST_F(BalloonsTest, ClipPopsTypesAndShrinksFromItsLocalTimeAlone) {
    // No text or durations are given, so the expected words and timings come from the clip's own
    // defaults.
    LoadBalloon(R"("clips": [{"kind": "TextBaloonClip", "start": 0, "duration": 11, "baloon": "Balloon"}])");
    Timeline& timeline = Get<Timeline>("Director");
    struct Case {
        float time, scale;
        const char* text;
    };
    // Out of order on purpose: scrubbing back gives the same picture as playing.
    for (Case c : {Case{0.5f, 1.00265f, "He"}, Case{10.1f, 0.6f, "Hello world"}, Case{0, 0, ""},
                   Case{1.5f, 1, "Hello wo"}, Case{0.5f, 1.00265f, "He"}, Case{10.5f, 0, "Hello world"}}) {
        timeline.SetTime(c.time);
        timeline.Evaluate();
        EXPECT_NEAR(Scale(), c.scale, 1e-4) << c.time;
        EXPECT_EQ(TextOf("Balloon/Words"), c.text) << c.time;
    }
}

TEST_F(BalloonsTest, ZeroTextTimeShowsTheWholeTextAtOnce) {
    // With both durations zero there is no span to take a share of, so time 0 must already give
    // the finished picture.
    LoadBalloon(R"("clips": [{"kind": "TextBaloonClip", "start": 0, "duration": 3, "baloon": "Balloon",
                 "text": "Hi", "showTextDuration": 0, "showBaloonDuration": 0}])");
    Timeline& timeline = Get<Timeline>("Director");
    timeline.SetTime(0);
    timeline.Evaluate();
    EXPECT_EQ(TextOf("Balloon/Words"), "Hi");
    EXPECT_FLOAT_EQ(Scale(), 1);
}

TEST_F(BalloonsTest, AnimatorTypesAtOncePopsAfterItsDelayAndShrinksAfterHideTime) {
    Load(R"({"name": "Balloon", "components": [{"type": "TextBaloon", "txt": "Balloon/Words"},
              {"type": "TextBaloonAnimator", "showBaloonDelay": 0.5, "showBaloonDuration": 1,
               "text": "abcd", "showTextDuration": 1, "hideTime": 3}],
             "children": [)" +
         TextObject("Words", "") + "]}");
    EXPECT_FLOAT_EQ(Scale(), 0);
    // At 0.4 seconds the pop delay of 0.5 has not passed, but typing has covered 0.4 of four
    // letters, which is 1.6 and enough for the first.
    runner.StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(Scale(), 0) << "still waiting to pop";
    EXPECT_FALSE(TextOf("Balloon/Words").empty()) << "typing starts without the delay";
    // Now at 1.7 seconds: the pop ended at 0.5 + 1 = 1.5 and the typing at 1.
    runner.StepSeconds(1.3f);
    EXPECT_NEAR(Scale(), 1, 1e-4);
    EXPECT_EQ(TextOf("Balloon/Words"), "abcd");
    // Now at 3.3 seconds, 0.3 past hideTime, by which time the shrink must be over.
    runner.StepSeconds(1.6f);
    EXPECT_FLOAT_EQ(Scale(), 0);
}

class SubtitlesTest : public LevelLooksFixture {
protected:
    void SetUp() override {
        LevelLooksFixture::SetUp();
        folder.Write("en.json", R"({"img_beer": "Beer"})");
        // In a raw string the two backslashes reach the file, and JSON reads them as one backslash
        // followed by n. The caption test expects a real line break, so that pair must be
        // converted on the way to the text.
        folder.Write("ru.json", R"({"img_beer": "Пиво\\nхолодное"})");
        Vantrel::Instance().Localisation().SetFolder(folder.Path());
    }
    // The folder member is destroyed only after this runs, so localisation is pointed elsewhere
    // before the temporary files go.
    void TearDown() override {
        Vantrel::Instance().Localisation().ChangeLanguage(VantrelLanguage::English);
        Vantrel::Instance().Localisation().SetFolder("content/strings");
    }
    void LoadSubtitle(const std::string& key, const std::string& extra = "") {
        Load(R"({"name": "Picture", "children": [{"name": "Words"}]},
                {"name": "Caption", "position": [0, -200, 0], "components": [
                  {"type": "SpriteRenderer", "sprite": "images/square", "drawMode": "Sliced"},
                  {"type": "Subtitle", "key": ")" +
             key + R"(", "substitute": "Picture/Words")" + extra + R"(}],
                 "children": [)" +
             TextObject("Text", "") + "]}");
    }
    test::TempFolder folder;
};

TEST_F(SubtitlesTest, EnglishHasNoSubtitlesAndThePicturesWordsStay) {
    LoadSubtitle("img_beer");
    EXPECT_FALSE(Find("Caption")->IsActiveSelf());
    EXPECT_TRUE(Find("Picture/Words")->IsActiveSelf());
}

TEST_F(SubtitlesTest, SupportedLanguageShowsTheCaptionAndHidesTheBakedWords) {
    Vantrel::Instance().Localisation().ChangeLanguage(VantrelLanguage::Russian);
    LoadSubtitle("img_beer");
    ASSERT_TRUE(Find("Caption")->IsActiveSelf());
    EXPECT_EQ(TextOf("Caption/Text"), "Пиво\nхолодное");
    EXPECT_FALSE(Find("Picture/Words")->IsActiveSelf());
    // The background is measured after a frame, when it must be 20 units wider and higher than the
    // rendered text.
    runner.Step();
    const auto& text = Get<TextRenderer>("Caption/Text");
    EXPECT_FLOAT_EQ(Get<SpriteRenderer>("Caption").size.x, text.RenderedWidth() + 20);
    EXPECT_FLOAT_EQ(Get<SpriteRenderer>("Caption").size.y, text.RenderedHeight() + 20);
}

TEST_F(SubtitlesTest, MissingCaptionOrNoKeyRemovesTheSubtitle) {
    Vantrel::Instance().Localisation().ChangeLanguage(VantrelLanguage::Russian);
    // Neither key has an entry in ru.json, so the picture must keep its own words even in a
    // supported language.
    for (const char* key : {"img_morning", "none"}) {
        LoadSubtitle(key);
        EXPECT_FALSE(Find("Caption")->IsActiveSelf()) << key;
        EXPECT_TRUE(Find("Picture/Words")->IsActiveSelf()) << key;
    }
}

TEST_F(SubtitlesTest, ShownAndHiddenByDepthAtTheWin) {
    Vantrel::Instance().Localisation().ChangeLanguage(VantrelLanguage::Russian);
    LoadSubtitle("img_beer", R"(, "showOnComplete": true)");
    // The caption waits for the win by depth. The event then brings z to -10, which differs from
    // the loaded 0, and leaves y alone.
    EXPECT_FLOAT_EQ(Find("Caption")->GetTransform().LocalPosition().z, Subtitle::kHiddenZ);
    LevelInfo level;
    Game::LevelCompletedAnimationStarted.Raise(level);
    EXPECT_FLOAT_EQ(Find("Caption")->GetTransform().LocalPosition().z, -10);
    EXPECT_FLOAT_EQ(Find("Caption")->GetTransform().LocalPosition().y, -200);

    // With both options set, the caption must be at the hidden depth once the win is raised.
    LoadSubtitle("img_beer", R"(, "showOnComplete": true, "hideOnComplete": true)");
    Game::LevelCompletedAnimationStarted.Raise(level);
    EXPECT_FLOAT_EQ(Find("Caption")->GetTransform().LocalPosition().z, Subtitle::kHiddenZ);
}

} // namespace
} // namespace rb::testing
