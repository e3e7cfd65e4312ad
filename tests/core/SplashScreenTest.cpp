/*
 * Drives the splash overlay and the black flash through scenes built from JSON text, advancing a
 * headless engine by set amounts of time. The fixture registers component types and scene texts
 * first, since loading a scene looks them up by name. Tests then start a fade and watch the image
 * colour, whether the overlay object is active, and what the callback did. The splash overlay
 * outlives the scene it came from.
 */
#include "core/SplashScreen.h"

#include "core/BlackScreen.h"
#include "core/CoreComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RegisterUiComponents.h"

#include <gtest/gtest.h>
#include <string>

using namespace rb;

namespace {

// A canvas holding a full-screen image with the overlay component named `kind`.
std::string OverlayScene(const char* kind) {
    // Anchors from 0 to 1 with a zero size delta stretch the overlay over its parent, and alpha 0
    // makes it start clear.
    return std::string(R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"},
        {"type": "Canvas", "sortOrder": 100}], "children": [{"name": "Overlay", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Image", "color": [0, 0, 0, 0]}, {"type": ")") +
           kind + R"("}]}]}]})";
}

class SplashScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterUiComponents();
        RegisterCoreComponents();
        auto& scenes = Engine::Instance().Scenes();
        scenes.RegisterSceneSource("Boot", OverlayScene("SplashScreen"));
        scenes.RegisterSceneSource("Hub", OverlayScene("SplashScreen"));
        scenes.RegisterSceneSource("Flash", OverlayScene("BlackScreen"));
        scenes.RegisterSceneSource("Empty", R"({"objects": []})");
    }
    void Load(const char* name) {
        ASSERT_TRUE(Engine::Instance().Scenes().LoadScene(name, LoadSceneMode::Single));
        runner.Step();
    }
    // Needs a live overlay: Instance() is null when only the Empty scene has been loaded.
    Image* OverlayImage() const { return SplashScreen::Instance()->GetComponent<Image>(); }

    HeadlessRunner runner;
    int calls = 0;
    std::function<void()> count = [this] { ++calls; };
};

TEST_F(SplashScreenTest, TheFirstOverlayStaysInChargeAcrossLoads) {
    Load("Boot");
    SplashScreen* first = SplashScreen::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetObject().Name(), "[SplashScreen]");
    Load("Hub");
    EXPECT_EQ(SplashScreen::Instance(), first) << "the hub's overlay destroyed itself";
    Scene* hub = Engine::Instance().Scenes().GetSceneByName("Hub");
    ASSERT_NE(hub->Find("Canvas"), nullptr);
    EXPECT_EQ(hub->Find("Canvas/Overlay"), nullptr);
    EXPECT_EQ(hub->Find("Canvas/[SplashScreen]"), nullptr);
    // The whole canvas moved to the persistent scene with its overlay, so the path still starts at
    // Canvas. The hub keeps its own canvas and loses only the second overlay.
    EXPECT_NE(Engine::Instance().Scenes().DontDestroyOnLoadScene()->Find("Canvas/[SplashScreen]"), nullptr);
}

TEST_F(SplashScreenTest, ShowFadesInToTheColourThenCallsBackOnce) {
    Load("Boot");
    SplashScreen::Instance()->GetObject().SetActive(false);
    SplashScreen::Show(Color(1, 0.5f, 0), 0.5f, count);
    EXPECT_TRUE(SplashScreen::Instance()->GetObject().IsActiveSelf());
    EXPECT_EQ(OverlayImage()->color, Color(1, 0.5f, 0, 0)) << "starts clear in the new colour";
    runner.StepSeconds(0.25f);
    EXPECT_GT(OverlayImage()->color.a, 0);
    EXPECT_LT(OverlayImage()->color.a, 1);
    EXPECT_EQ(calls, 0);
    // 0.25 + 0.3 = 0.55 s is past the 0.5 s fade; the later full second shows that the callback
    // does not repeat.
    runner.StepSeconds(0.3f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(OverlayImage()->color, Color(1, 0.5f, 0, 1));
    runner.StepSeconds(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(SplashScreenTest, HideOfAClearOverlayStillWaitsItsDuration) {
    Load("Boot");
    // The image already has alpha 0, so there is nothing to fade, yet the callback waits: not run
    // at 0.4 s, run by 0.6 s.
    SplashScreen::Hide(0.5f, count);
    runner.StepSeconds(0.4f);
    EXPECT_EQ(calls, 0);
    runner.StepSeconds(0.2f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(SplashScreen::Instance()->GetObject().IsActiveSelf()) << "hidden at the end";
}

TEST_F(SplashScreenTest, WithoutAnOverlayOnlyTheCallbackIsDelayed) {
    Load("Empty");
    ASSERT_EQ(SplashScreen::Instance(), nullptr);
    SplashScreen::Show(Color::Black(), 0.5f);
    SplashScreen::Hide(0.5f);
    EXPECT_EQ(Tweens::Instance().RunningCount(), 0) << "no callback, nothing to do";
    SplashScreen::Show(Color::Black(), 0.5f, count);
    // Both delays start together: at 0.6 s only the 0.5 s one has ended, at 1.1 s the 1 s one has
    // too.
    SplashScreen::Hide(1, count);
    runner.StepSeconds(0.6f);
    EXPECT_EQ(calls, 1);
    runner.StepSeconds(0.5f);
    EXPECT_EQ(calls, 2);
}

TEST_F(SplashScreenTest, CancellingAllTweensDropsTheFadeAndItsCallback) {
    Load("Boot");
    SplashScreen::Show(Color::Black(), 0.5f, count);
    runner.Step();
    // Stops the fade partway, so alpha stays below 1 and the callback is lost with it.
    Tweens::Instance().CancelAll();
    runner.StepSeconds(1);
    EXPECT_EQ(calls, 0);
    EXPECT_LT(OverlayImage()->color.a, 1);
}

TEST_F(SplashScreenTest, AHideEndingAfterALaterShowLeavesTheOverlayUp) {
    Load("Boot");
    OverlayImage()->color = Color::Black();
    SplashScreen::Hide(1, count);
    runner.StepSeconds(0.2f);
    // Show runs from 0.2 to 0.4 s and Hide ends at 1 s. The end of Hide must not switch off an
    // overlay that a later Show has claimed.
    SplashScreen::Show(Color::Black(), 0.2f, count);
    runner.StepSeconds(1.5f);
    EXPECT_EQ(calls, 2) << "both callbacks still run";
    EXPECT_TRUE(SplashScreen::Instance()->GetObject().IsActiveSelf());
}

TEST_F(SplashScreenTest, BlackScreenFlashesWithACallbackAtFullCover) {
    Load("Flash");
    Object* overlay = Engine::Instance().Scenes().GetSceneByName("Flash")->Find("Canvas/Overlay");
    auto* flash = overlay->GetComponent<BlackScreen>();
    auto* image = overlay->GetComponent<Image>();
    flash->fullColor = Color(0, 0, 0, 1);
    overlay->SetActive(false);
    Color atCallback;
    // The lambda refers to locals of this test, so they must live until it runs. It has run by 0.3
    // s with the overlay still up; by 1.3 s the image is clear and the object inactive.
    flash->ShowAndHideOverlay([&] { atCallback = image->color; });
    EXPECT_TRUE(overlay->IsActiveSelf());
    runner.StepSeconds(0.3f);
    EXPECT_EQ(atCallback, Color(0, 0, 0, 1));
    EXPECT_TRUE(overlay->IsActiveSelf());
    runner.StepSeconds(1);
    EXPECT_FALSE(overlay->IsActiveSelf());
    EXPECT_EQ(image->color.a, 0);
}

} // namespace
