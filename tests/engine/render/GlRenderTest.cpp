/*
 * Draws whole frames through a headless window and checks sorting, clipping, property blocks,
 * render textures, camera hooks, immediate drawing and screenshots. Most tests call MakeScene for
 * a camera, add squares, step the runner once, then take one Bitmap with Frame and probe it with
 * At. The reference image test loads a ready scene instead. Subscriptions keep hooks and effects
 * attached while they are in scope.
 */
#include "../ReferenceImage.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/platform/Window.h"
#include "engine/random/Random.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/Immediate.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Render.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace rb;

namespace {

// Draws through Mesa's software GL with no display (the tests run with SDL_VIDEODRIVER=offscreen).
class GlRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRenderComponents();
        WindowSettings settings;
        settings.headless = true;
        settings.width = 160;
        settings.height = 284;
        std::string error;
        window = Window::Open(settings, error);
        ASSERT_TRUE(window) << error;
    }

    Bitmap Frame() {
        Bitmap image;
        EXPECT_TRUE(Render::ReadPixels(image));
        return image;
    }

    // A scene with a camera showing 160 x 284 world units, one unit per pixel.
    Scene* MakeScene(const Color& background = Color::Black()) {
        Scene* scene = Engine::Instance().Scenes().CreateScene("Gl");
        Object* eye = scene->CreateObject("Camera");
        eye->GetTransform().SetLocalPosition({0, 0, -10});
        // Fills the fixture's camera pointer, which is null until then, so a test has to call
        // MakeScene before it uses camera.
        camera = eye->AddComponent<Camera>();
        camera->orthographicSize = 142;
        camera->backgroundColor = background;
        return scene;
    }

    SpriteRenderer* Square(Scene* scene, Vec3 at, float size, const Color& color) {
        Object* o = scene->CreateObject("Square");
        o->GetTransform().SetLocalPosition(at);
        o->GetTransform().SetLocalScale({size, size, 1});
        auto* r = o->AddComponent<SpriteRenderer>();
        SpriteSettings s;
        // Each square gets a white texture of its own, so its colour on screen comes from the
        // renderer's color or a property block.
        auto white = Texture::Create(1, 1);
        white->SetPixel(0, 0, Color::White());
        r->sprite = Sprite::Create(white, s);
        r->color = color;
        return r;
    }

    // Pixel at world (x, y) with the camera above: y counts up from the bottom row.
    static Color At(const Bitmap& image, float x, float y) {
        // Bitmap rows count from the top, so world (-40, 40) is column 40, row 284 - 1 - 182 =
        // 101.
        return image.GetPixel(static_cast<int>(x + 80), static_cast<int>(image.height - 1 - (y + 142)));
    }

    HeadlessRunner runner;
    std::unique_ptr<Window> window;
    Camera* camera = nullptr;
};

// Alpha is not compared.
void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 0.02f);
    EXPECT_NEAR(actual.g, expected.g, 0.02f);
    EXPECT_NEAR(actual.b, expected.b, 0.02f);
}

TEST_F(GlRenderTest, TestSceneMatchesItsReferenceImage) {
    // Seeded before the scene loads, so that what it takes from Random while loading and running
    // repeats from run to run and the picture can match a stored one.
    Random::InitState(1);
    ASSERT_TRUE(Engine::Instance().Scenes().LoadScene("RenderTest", LoadSceneMode::Single));
    runner.Step(20);
    const Bitmap actual = Frame();

    rb::testing::ExpectMatchesReference(actual, "tests/engine/render/reference/RenderTest.png", "RenderTest");
}

TEST_F(GlRenderTest, PropertyBlocksTintOneRendererOnly) {
    Scene* scene = MakeScene();
    SpriteRenderer* tinted = Square(scene, {-40, 0, 0}, 20, Color::White());
    Square(scene, {40, 0, 0}, 20, Color::White());
    MaterialPropertyBlock block;
    block.SetColor("_Color", {1, 0, 0, 1});
    tinted->SetPropertyBlock(block);
    runner.Step();
    const Bitmap frame = Frame();
    ExpectColor(At(frame, -40, 0), {1, 0, 0});
    ExpectColor(At(frame, 40, 0), {1, 1, 1});
    // The gap between the squares still shows the background.
    ExpectColor(At(frame, 0, 0), {0, 0, 0});
}

TEST_F(GlRenderTest, DrawOrderIsLayerThenOrderThenDepthAndTheFarClipHides) {
    Scene* scene = MakeScene();
    // Same place: nearer z wins when layer and order tie.
    Square(scene, {-40, 40, 5}, 20, {1, 0, 0});
    // The camera stands at z = -10 and looks towards growing z, so this square is 11 units away
    // and the red one 15.
    Square(scene, {-40, 40, 1}, 20, {0, 1, 0});
    // A higher order wins over nearer depth.
    SpriteRenderer* high = Square(scene, {40, 40, 9}, 20, {0, 0, 1});
    // Blue is farther away than the yellow square at z = 0 and is also created first, so only its
    // order can bring it to the front.
    high->sortingOrder = 1;
    Square(scene, {40, 40, 0}, 20, {1, 1, 0});
    // A later layer wins over order.
    SpriteRenderer* effects = Square(scene, {0, -40, 0}, 20, {1, 0, 1});
    effects->sortingLayer.value = SortingLayer::FromName("Effects");
    // Order 100 against the default shows that the layer is compared before the order.
    Square(scene, {0, -40, 0}, 20, {0, 1, 1})->sortingOrder = 100;
    // 10010 units from the camera, beyond the far plane, so its place stays black.
    Square(scene, {0, 100, 10000}, 20, {1, 1, 1});
    runner.Step();
    const Bitmap frame = Frame();
    ExpectColor(At(frame, -40, 40), {0, 1, 0});
    ExpectColor(At(frame, 40, 40), {0, 0, 1});
    ExpectColor(At(frame, 0, -40), {1, 0, 1});
    ExpectColor(At(frame, 0, 100), {0, 0, 0});
    // Seven squares were made, and the clipped one does not count.
    EXPECT_EQ(Render::Instance().LastFrameStats().renderersDrawn, 6);
}

TEST_F(GlRenderTest, RenderTexturesBlitsImageEffectsAndImmediateQuads) {
    Scene* scene = MakeScene({0, 0, 1, 1});
    auto target = RenderTexture::Create(32, 32);
    Render::SetRenderTarget(target);
    Render::ClearRenderTarget(true, true, {0, 1, 0, 1});
    Bitmap cleared;
    // ReadPixels reads the current render target, here the 32 x 32 texture and not the window.
    ASSERT_TRUE(Render::ReadPixels(cleared));
    EXPECT_EQ(cleared.width, 32);
    ExpectColor(cleared.GetPixel(5, 5), {0, 1, 0});
    // Null makes the window the target again, so the frames read later come from it.
    Render::SetRenderTarget(nullptr);

    // The effect replaces the camera's blue with the green texture; the hook then draws a red
    // quad over the left half of the view in viewport units.
    int effectCalls = 0;
    Subscription effect = camera->AddImageEffect(
        [&](const std::shared_ptr<RenderTexture>& source, const std::shared_ptr<RenderTexture>& destination) {
            ++effectCalls;
            EXPECT_TRUE(source);
            // This is the only effect, so it is also the last and writes straight to the screen.
            EXPECT_FALSE(destination);
            Render::Blit(target, destination);
        });
    Subscription after = camera->AfterRender().Subscribe([](Camera&) {
        Immediate::PushMatrix();
        Immediate::LoadOrtho();
        Immediate::Begin(ImmediateMode::Quads);
        Immediate::Color({1, 0, 0, 1});
        Immediate::Vertex({0, 0, 0});
        Immediate::Vertex({0, 1, 0});
        Immediate::Vertex({0.5f, 1, 0});
        Immediate::Vertex({0.5f, 0, 0});
        Immediate::End();
        Immediate::PopMatrix();
    });
    runner.Step();
    EXPECT_EQ(effectCalls, 1);
    // Immediate drawing lands in the camera's image, which the effect then replaced.
    const Bitmap frame = Frame();
    ExpectColor(At(frame, 40, 0), {0, 1, 0});
    ExpectColor(At(frame, -40, 0), {0, 1, 0});

    // Without the effect the camera's own image is seen: the hook's red quad on the left and the
    // blue background on the right.
    effect = {};
    runner.Step();
    const Bitmap plain = Frame();
    ExpectColor(At(plain, -40, 0), {1, 0, 0});
    ExpectColor(At(plain, 40, 0), {0, 0, 1});
    (void)scene;
}

TEST_F(GlRenderTest, VisibleRenderersHearOfTheCameraBeforeItsOpaqueHookDrawsUnderThem) {
    Scene* scene = MakeScene();
    SpriteRenderer* seen = Square(scene, {0, 0, 0}, 20, {0, 1, 0});
    // 5010 units away, past the far plane, so its callback must not run.
    SpriteRenderer* far = Square(scene, {0, 0, 5000}, 20, {0, 0, 1});
    std::vector<std::string> calls;
    Subscription a = seen->WillRenderObject().Subscribe([&](Camera& c) {
        calls.push_back(&c == Camera::Current() ? "seen" : "seen, but not by the current camera");
    });
    Subscription b = far->WillRenderObject().Subscribe([&](Camera&) { calls.push_back("far"); });
    // The hook draws this by reference, so it is declared first and outlives the subscription.
    Mesh backdrop;
    backdrop.SetPositions({{-60, -60, 0}, {-60, 60, 0}, {60, 60, 0}, {60, -60, 0}});
    backdrop.SetColors(std::vector<Color>(4, Color{1, 0, 0, 1}));
    backdrop.SetIndices({0, 1, 2, 0, 2, 3});
    Subscription before = camera->BeforeOpaque().Subscribe([&](Camera&) {
        calls.push_back("before opaque");
        Render::Instance().DrawMesh(backdrop, Mat4::Identity(), *Material::Shared("Internal/Colored"));
    });
    runner.Step();
    // The renderer's callback comes before the camera's hook, although both belong to the same
    // frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"seen", "before opaque"}));
    const Bitmap frame = Frame();
    // The square is drawn after the hook and covers the backdrop.
    ExpectColor(At(frame, 0, 0), {0, 1, 0});
    ExpectColor(At(frame, 40, 40), {1, 0, 0});
    // The backdrop ends at 60, so this point keeps the background colour.
    ExpectColor(At(frame, 70, 70), {0, 0, 0});
}

TEST_F(GlRenderTest, ImmediateLinesInWorldUnitsUnderTheCamera) {
    MakeScene();
    Subscription after = camera->AfterRender().Subscribe([](Camera&) {
        Immediate::Begin(ImmediateMode::Lines);
        Immediate::Color({1, 1, 0, 1});
        // There is no LoadOrtho here, so the vertices go through the camera's matrices. At one
        // unit per pixel, y = 20.5 runs through the middle of a pixel row.
        Immediate::Vertex({-60, 20.5f, 0});
        Immediate::Vertex({60, 20.5f, 0});
        Immediate::Vertex({0, 0, 0}); // half a line: dropped
        Immediate::End();
    });
    runner.Step();
    const Bitmap frame = Frame();
    bool lit = false;
    // Accepts the line in the row at y = 20 or in either neighbour, since rasterising may shift it
    // by one.
    for (float y : {19.0f, 20.0f, 21.0f})
        lit = lit || At(frame, 0, y).r > 0.9f;
    EXPECT_TRUE(lit);
    // One point past the line's end at x = 60, and one where the unpaired vertex lies.
    ExpectColor(At(frame, 70, 20), {0, 0, 0});
    ExpectColor(At(frame, 0, 0), {0, 0, 0});
}

TEST_F(GlRenderTest, ScreenshotWritesThePngOfTheFrame) {
    MakeScene({1, 0.5f, 0, 1});
    runner.Step();
    const std::string path = (std::filesystem::temp_directory_path() / "riddlebox_shot.png").string();
    std::string error;
    ASSERT_TRUE(Render::SaveScreenshot(path, error)) << error;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    Bitmap saved;
    ASSERT_TRUE(Bitmap::DecodePng(bytes, path, saved, error)) << error;
    EXPECT_EQ(saved.width, 160);
    EXPECT_EQ(saved.height, 284);
    // The scene has no renderers, so every pixel is background and any position would do.
    ExpectColor(saved.GetPixel(3, 3), {1, 0.5f, 0});
    std::filesystem::remove(path);
}

} // namespace
