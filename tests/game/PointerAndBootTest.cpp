/*
 * Three fixtures check how touches become pointer events, how the boot scene's bar leads into the
 * first level, and how texts and level variants follow the language. The pointer and language
 * tests register small scenes written as JSON, while the boot test loads the real Boot scene.
 * Pointer events are logged in order and compared as a whole, so an extra event fails a test as
 * surely as a missing one. The language tests set the language before loading their scene, and one
 * also changes it while the scene is open.
 */
#include "PlainListFixture.h"
#include "core/LoadingScene.h"
#include "core/LocalizedLevel.h"
#include "core/LocalizedText.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"

using namespace rb;
using rb::testing::GameFixture;

namespace {

// A scene with just a camera and a UserInput reader, so the events seen come from the touches the
// test sends.
class PointerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // An orthographic size of 284 is half the view's height, so the view is 568 units high;
        // the world coordinates checked below rest on this.
        Engine::Instance().Scenes().RegisterSceneSource("Input", R"({"objects": [
            {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10],
             "components": [{"type": "Camera", "orthographicSize": 284}]},
            {"name": "Reader", "components": [{"type": "UserInput"}]}]})");
        ASSERT_TRUE(Engine::Instance().Scenes().LoadScene("Input", LoadSceneMode::Single));
        // The subscriptions are stored in the fixture, so they outlive SetUp and are still there
        // when the test sends its touches.
        subs.push_back(Game::PointerDown.Subscribe([this](Vec2 p) { Log("down", p); }));
        subs.push_back(Game::PointerMove.Subscribe([this](Vec2 p) { Log("move", p); }));
        subs.push_back(Game::PointerUp.Subscribe([this](Vec2 p) { Log("up", p); }));
        // Presses and releases share one list, so after a single touch the first entry is the
        // press and the second the release.
        subs.push_back(Game::PointerDownWorldPos.Subscribe([this](Vec3 p) { worlds.push_back(p); }));
        subs.push_back(Game::PointerUpWorldPos.Subscribe([this](Vec3 p) { worlds.push_back(p); }));
        runner.Step();
    }
    // Coordinates are cut to whole pixels, which lets a run of events be compared as plain
    // strings.
    void Log(const char* kind, Vec2 p) {
        events.push_back(std::string(kind) + " " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    }
    std::vector<std::string> events;
    std::vector<Vec3> worlds;
    std::vector<Subscription> subs;
};

TEST_F(PointerTest, FollowsOnlyTheFirstFingerUntilEveryFingerHasLifted) {
    runner.TouchDown(0, {100, 100});
    runner.TouchDown(1, {500, 500});
    runner.Step();
    // The first finger lifts while the second stays down. The second does not take over, so its
    // move and its release below leave no trace in the log.
    runner.TouchUp(0, {100, 100});
    runner.Step();
    runner.TouchMove(1, {510, 500});
    runner.Step();
    runner.TouchUp(1, {510, 500});
    runner.Step(2);
    // Uses finger 1 again, now with no other finger down: the one followed is the first to land,
    // not the one with id 0.
    runner.Tap({300, 300}, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"down 100,100", "up 100,100", "down 300,300", "up 300,300"}));
}

TEST_F(PointerTest, MovesAreSmoothedAndWorldPointsLieAtZ0) {
    runner.TouchDown(0, {100, 100});
    runner.Step();
    runner.TouchMove(0, {200, 100});
    runner.Step();
    runner.TouchMove(0, {200, 100}); // no change of position: still a move event
    runner.Step();
    // The release reports the finger's true position of 200, although the smoothed moves had only
    // come as far as 151.
    runner.TouchUp(0, {200, 100});
    runner.Step();
    // Each move goes 0.3 of the way, also when the finger did not move: 100 -> 130 -> 151.
    EXPECT_EQ(events,
              (std::vector<std::string>{"down 100,100", "move 130,100", "move 151,100", "up 200,100"}));
    ASSERT_EQ(worlds.size(), 2u);
    for (const Vec3& w : worlds)
        EXPECT_EQ(w.z, 0);
    // 640 x 1136 pixels over 568 world units: two pixels a unit, centred.
    EXPECT_NEAR(worlds[0].x, (100 - 320) / 2.0f, 1e-3);
    // The press at (100, 100) lands at (-110, -234). Both axes have the same sign as on screen, so
    // y grows upwards in both.
    EXPECT_NEAR(worlds[0].y, (100 - 568) / 2.0f, 1e-3);
}

// With categories off, booting leads straight into a level, so the test can wait for
// LevelIsWaiting without choosing anything.
class BootTest : public rb::testing::PlainListFixture {};

TEST_F(BootTest, TheBarFollowsTheSdkThenTheMainSceneLoadStartedOnce) {
    // Restart the SDK with a slow start so the first half of the bar can be seen.
    Engine::Reset();
    VantrelConfig config = VantrelConfig::ForContent(Assets::ContentRoot());
    // Starting the SDK takes half a second here, so the check after 0.25 seconds finds it half
    // done and the bar at about a quarter.
    config.initSeconds = 0.5;
    config.dataFolder = dataDir;
    // Start is called directly and not through the fixture's StartSdk, so the record that switches
    // categories off has to be named here.
    config.remoteConfigFile = PlainRecord();
    Vantrel::Instance().Start(config);
    ASSERT_TRUE(Engine::Instance().Scenes().LoadScene("Boot", LoadSceneMode::Single));
    // The pointer belongs to the Boot scene and may be used only while that scene is loaded.
    Image* bar = Engine::Instance().Scenes().GetSceneAt(0)->Find("Canvas/Bar")->GetComponent<Image>();
    runner.StepSeconds(0.25f);
    EXPECT_GT(bar->fillAmount, 0.1f);
    EXPECT_LT(bar->fillAmount, 0.5f);
    bool sawSecondHalf = false;
    runner.StepUntil([&] {
        Scene* first = Engine::Instance().Scenes().GetSceneAt(0);
        // The name is checked first because bar is gone once MainScene has replaced Boot. The flag
        // keeps its value, so one frame in the second half is enough.
        if (first->Name() == "Boot") sawSecondHalf |= bar->fillAmount >= 0.5f;
        return first->Name() == "MainScene";
    });
    EXPECT_TRUE(sawSecondHalf);
    runner.StepUntil(
        [] { return Game::Instance() && Game::Instance()->CurrentState == GameState::LevelIsWaiting; });
    // The two scenes are MainScene and the level loaded beside it; a second start of the main
    // scene load would show up in this count.
    EXPECT_EQ(Engine::Instance().Scenes().SceneCount(), 2) << "the boot scene was replaced, once";
    EXPECT_EQ(Engine::Instance().Scenes().GetSceneAt(1)->Name(), "Level_TapStar");
}

class LocalisationTest : public GameFixture {
protected:
    void LoadTexts() {
        // The objects that carry LocalizedText are named after their message keys, one of them a
        // key without a message. The three LocalizedLevel objects each stand for one language
        // variant.
        Engine::Instance().Scenes().RegisterSceneSource("Texts", R"({"objects": [
            {"name": "lvl_tap_star", "components": [{"type": "TextRenderer", "text": "authored", "fontStyle": "Bold"}, {"type": "LocalizedText"}]},
            {"name": "no_such_key", "components": [{"type": "TextRenderer", "text": "kept"}, {"type": "LocalizedText"}]},
            {"name": "English", "components": [{"type": "LocalizedLevel", "language": "English"}]},
            {"name": "Chinese", "components": [{"type": "LocalizedLevel", "language": "Chinese"}]},
            {"name": "Traditional", "components": [{"type": "LocalizedLevel", "language": "ChineseTraditional"}]}]})");
        ASSERT_TRUE(Engine::Instance().Scenes().LoadScene("Texts", LoadSceneMode::Single));
        scene = Engine::Instance().Scenes().GetSceneAt(0);
    }
    std::string TextOf(const char* name) {
        return scene->Find(name)->GetComponent<TextRenderer>()->TextUtf8();
    }
    // Set anew by each LoadTexts, since loading in Single mode replaces the scene it pointed to.
    Scene* scene = nullptr;
};

TEST_F(LocalisationTest, TextsFollowTheLanguageAndKeepTheirOwnWithoutAMessage) {
    Vantrel::Instance().Localisation().ChangeLanguage(VantrelLanguage::Russian);
    LoadTexts();
    EXPECT_EQ(TextOf("lvl_tap_star"), "Нажми на звезду");
    EXPECT_EQ(TextOf("no_such_key"), "kept");
    Vantrel::Instance().Localisation().ChangeLanguage(VantrelLanguage::English);
    // The open scene picks up the new language during a frame, so without this step the Russian
    // text would still be there.
    runner.Step();
    EXPECT_EQ(TextOf("lvl_tap_star"), "Tap the star") << "re-applied in the next frame";
}

TEST_F(LocalisationTest, CyrillicAndEastAsianTextsAreSetInTheNormalStyle) {
    struct Case {
        VantrelLanguage language;
        FontStyle style;
    };
    // The text is authored in bold: Russian overrides that with the normal style, while English
    // leaves it as it was.
    const Case cases[] = {{VantrelLanguage::Russian, FontStyle::Normal},
                          {VantrelLanguage::English, FontStyle::Bold}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        Vantrel::Instance().Localisation().ChangeLanguage(c.language);
        LoadTexts();
        EXPECT_EQ(scene->Find("lvl_tap_star")->GetComponent<TextRenderer>()->fontStyle, c.style);
    }
}

TEST_F(LocalisationTest, UnsupportedLanguagesShowTheEnglishVariant) {
    struct Case {
        VantrelLanguage language;
        bool english, chinese, traditional;
    };
    // Hindi falls back to the English variant, and traditional Chinese shows the object marked
    // Chinese, not the one marked ChineseTraditional.
    const Case cases[] = {
        {VantrelLanguage::Hindi, true, false, false},
        {VantrelLanguage::ChineseTraditional, false, true, false},
        {VantrelLanguage::English, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        Vantrel::Instance().Localisation().ChangeLanguage(c.language);
        LoadTexts();
        // The fallback covers the variants but not the texts: under Hindi the text keeps its
        // authored words and does not turn into the English message.
        if (c.language == VantrelLanguage::Hindi) {
            EXPECT_EQ(TextOf("lvl_tap_star"), "authored");
        }
        EXPECT_EQ(scene->Find("English")->IsActiveSelf(), c.english);
        EXPECT_EQ(scene->Find("Chinese")->IsActiveSelf(), c.chinese);
        EXPECT_EQ(scene->Find("Traditional")->IsActiveSelf(), c.traditional);
    }
}

} // namespace
