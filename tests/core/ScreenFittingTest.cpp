/*
 * Checks the components that fit a scene to the screen against a reference view of 320 x 568
 * units, then the arithmetic for dark backgrounds and hues. Screen size is shared through Input,
 * so the tests that build objects set it first. The components act on activation or in a frame
 * step, and the results are read from the camera, canvas or transform.
 */
#include "core/AdaptToScreen.h"
#include "core/BgColors.h"
#include "core/CameraScaler.h"
#include "core/ColorSchemeManager.h"
#include "core/ScaleToFillScreen.h"
#include "core/UIScaler.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasScaler.h"

#include <gtest/gtest.h>

using namespace rb;

namespace {

struct ScreenCase {
    int width, height;
    float halfHeight;
};

TEST(ScreenFittingTest, CameraHalfHeightKeepsTheReferenceViewVisible) {
    const ScreenCase cases[] = {
        {1080, 2340, 346.6667f}, {1536, 2048, 284}, {640, 1136, 284}, {900, 1600, 284.4444f}};
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.width);
        // The results fit the larger of 284 and 160 * height / width: 1080 x 2340 gives 160 * 2340
        // / 1080 = 346.67, while 1536 x 2048 gives only 213.3 and stays at 284.
        EXPECT_NEAR(CameraScaler::HalfHeightFor(c.width, c.height), c.halfHeight, 1e-3f);
    }
}

TEST(ScreenFittingTest, TallScreensMatchTheCanvasByWidthOthersByHeight) {
    const struct {
        int width, height;
        float match;
    } cases[] = {{1080, 2340, 0}, {1536, 2048, 1}, {640, 1136, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        HeadlessRunner runner;
        Input::SetScreenSize(c.width, c.height);
        Object* canvas = Engine::Instance().Scenes().CreateScene("UI")->CreateObject("Canvas");
        canvas->SetActive(false);
        auto* scaler = canvas->AddComponent<CanvasScaler>();
        // Starts at a value that is neither expected result, so a scaler that is never touched
        // fails the check.
        scaler->matchWidthOrHeight = 0.5f;
        canvas->AddComponent<UIScaler>();
        canvas->SetActive(true);
        runner.Step();
        EXPECT_EQ(scaler->matchWidthOrHeight, c.match);
    }
}

class FittedSceneTest : public ::testing::Test {
protected:
    // Screen size comes first because CameraScaler works from it. The camera object stays inactive
    // until its tag, position and components are set, so it is complete when activated.
    void Make(int width, int height) {
        Input::SetScreenSize(width, height);
        scene = Engine::Instance().Scenes().CreateScene("Fit");
        Object* eye = scene->CreateObject("Main Camera");
        eye->SetActive(false);
        eye->SetTag("MainCamera");
        eye->GetTransform().SetLocalPosition({0, 0, -10});
        camera = eye->AddComponent<Camera>();
        eye->AddComponent<CameraScaler>();
        eye->SetActive(true);
    }
    HeadlessRunner runner;
    Scene* scene = nullptr;
    Camera* camera = nullptr;
};

TEST_F(FittedSceneTest, AdaptToScreenScalesPositionsFromTheReferenceView) {
    Make(1080, 2340);
    // Read before any Step: activating the camera object has already set its size.
    EXPECT_NEAR(camera->orthographicSize, 346.6667f, 1e-3f);
    Object* o = scene->CreateObject("Moved");
    o->GetTransform().SetLocalPosition({100, 200, 4});
    o->AddComponent<AdaptToScreen>();
    runner.Step();
    const Vec3 p = o->GetTransform().Position();
    EXPECT_NEAR(p.x, 100, 1e-2f);
    // The view is 2 * 346.67 = 693.33 high against 568 in the reference, so y becomes 244.13. Its
    // width is still 320, which leaves x at 100.
    EXPECT_NEAR(p.y, 200 * 693.3333f / 568, 1e-2f);
    EXPECT_FLOAT_EQ(p.z, 4);
}

TEST_F(FittedSceneTest, ScaleToFillScreenOnlyEverEnlarges) {
    Make(640, 1136); // a 320 x 568 view
    auto texture = Texture::Create(1, 1);
    auto MakeSprite = [&](const char* name, Vec2 size, bool zNotY) {
        Object* o = scene->CreateObject(name);
        auto* r = o->AddComponent<SpriteRenderer>();
        SpriteSettings s;
        r->sprite = Sprite::Create(texture, s);
        o->GetTransform().SetLocalScale({size.x, size.y, 1});
        o->AddComponent<ScaleToFillScreen>()->scaleZAxisNotY = zNotY;
        return o;
    };
    // Small doubles in x and y to reach 320 x 568, and Large already covers the view. For Flat the
    // height factor 568 / 284 = 2 goes to z, and y keeps 284.
    Object* small = MakeSprite("Small", {160, 284}, false);
    Object* large = MakeSprite("Large", {400, 600}, false);
    Object* flat = MakeSprite("Flat", {320, 284}, true);
    runner.Step();
    EXPECT_NEAR(small->GetTransform().LocalScale().x, 320, 1e-2f);
    EXPECT_NEAR(small->GetTransform().LocalScale().y, 568, 1e-2f);
    EXPECT_EQ(large->GetTransform().LocalScale(), Vec3(400, 600, 1));
    EXPECT_NEAR(flat->GetTransform().LocalScale().y, 284, 1e-2f);
    EXPECT_NEAR(flat->GetTransform().LocalScale().z, 2, 1e-3f);
}

TEST(SceneRecordsTest, DarkBackgroundsByLuminanceAndHueArithmetic) {
    EXPECT_TRUE(BgColors::IsDark(Color::Black()));
    EXPECT_FALSE(BgColors::IsDark(Color::White()));
    EXPECT_TRUE(BgColors::IsDark({1, 0.25f, 1, 1}));  // 0.222 + 0.177 + 0.071 = 0.470
    EXPECT_FALSE(BgColors::IsDark({1, 0.3f, 1, 1}));  // 0.222 + 0.212 + 0.071 = 0.505
    EXPECT_FALSE(BgColors::IsDark({0, 0.71f, 0, 1})); // green carries most of the weight
    // Takes degrees and returns a fraction of a full turn: 350 + 20 = 370 wraps to 10, and 10 - 20
    // = -10 wraps to 350.
    EXPECT_FLOAT_EQ(ColorSchemeManager::AddHue(350, 20), 10.0f / 360);
    EXPECT_FLOAT_EQ(ColorSchemeManager::AddHue(10, -20), 350.0f / 360);
}

} // namespace
