#include "../ReferenceImage.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/platform/Window.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/MenuScene.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

using namespace rb;

namespace {

std::unique_ptr<Window> OpenHeadless(int width, int height) {
    WindowSettings settings;
    settings.headless = true;
    settings.width = width;
    settings.height = height;
    std::string error;
    std::unique_ptr<Window> window = Window::Open(settings, error);
    EXPECT_TRUE(window) << error;
    return window;
}

void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 0.02f);
    EXPECT_NEAR(actual.g, expected.g, 0.02f);
    EXPECT_NEAR(actual.b, expected.b, 0.02f);
}

// A camera clearing to blue under a canvas with a red panel on the left half, faded to half by a
// group: the panel blends over what the camera drew.
TEST(UiGl, CanvasesDrawOverTheCamerasAndBlend) {
    HeadlessRunner runner;
    std::unique_ptr<Window> window = OpenHeadless(100, 100);
    ASSERT_TRUE(window);
    Scene* scene = Engine::Instance().Scenes().CreateScene("Over");
    Object* eye = scene->CreateObject("Camera");
    eye->GetTransform().SetLocalPosition({0, 0, -10});
    eye->AddComponent<Camera>()->backgroundColor = Color(0, 0, 1);
    Object* root = scene->CreateObject("Canvas");
    RectTransform::Of(*root);
    root->AddComponent<Canvas>();
    Object* panel = root->CreateChild("Panel");
    RectTransform& rect = RectTransform::Of(*panel);
    rect.SetAnchors({0, 0}, {0.5f, 1});
    rect.SetSizeDelta({0, 0});
    panel->AddComponent<Image>()->color = Color(1, 0, 0);
    runner.Step();
    Bitmap frame;
    ASSERT_TRUE(Render::ReadPixels(frame));
    ExpectColor(frame.GetPixel(25, 50), {1, 0, 0});
    ExpectColor(frame.GetPixel(75, 50), {0, 0, 1});

    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    runner.Step();
    ASSERT_TRUE(Render::ReadPixels(frame));
    ExpectColor(frame.GetPixel(25, 50), {0.5f, 0, 0.5f});
}

// The menu drawn through Mesa's software GL with no display, at its reference size (one pixel per
// canvas unit), compared with the stored picture.
TEST(UiGl, MenuSceneMatchesItsReferenceImage) {
    HeadlessRunner runner;
    std::unique_ptr<Window> window = OpenHeadless(320, 568);
    ASSERT_TRUE(window);
    RegisterMenuScene();
    ASSERT_TRUE(Engine::Instance().Scenes().LoadScene("Menu", LoadSceneMode::Single));
    runner.Step(2);
    Bitmap actual;
    ASSERT_TRUE(Render::ReadPixels(actual));

    rb::testing::ExpectMatchesReference(actual, "tests/engine/ui/reference/MenuScene.png", "MenuScene");
}

} // namespace
