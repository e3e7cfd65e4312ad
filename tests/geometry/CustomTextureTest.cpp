// The painted screen texture through Mesa's software GL (SDL_VIDEODRIVER=offscreen): what the
// marked objects leave in it with and without accumulation, and which markers are drawn.
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/platform/Window.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Render.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "geometry/CustomTextureObj.h"
#include "geometry/CustomTextureRenderer.h"
#include "geometry/CustomTextureSystem.h"
#include "geometry/DrawingComponents.h"

#include <gtest/gtest.h>

using namespace rb;

namespace {

// Renders real frames into an offscreen window and reads back the texture that
// CustomTextureRenderer paints. Brush objects carry a CustomTextureObj marker that lists them in
// CustomTextureSystem, and the painter draws the listed ones each frame. Each test moves or
// changes the brush, runs a frame and samples alpha where the brush is or was. SetUp has already
// run one frame, so a stamp at x = -40 exists before any test begins.
class CustomTextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRenderComponents();
        RegisterDrawingComponents();
        WindowSettings settings;
        settings.headless = true;
        settings.width = 160;
        settings.height = 284;
        std::string error;
        window = Window::Open(settings, error);
        ASSERT_TRUE(window) << error;
        scene = Engine::Instance().Scenes().CreateScene("Paint");
        Object* eye = scene->CreateObject("Camera");
        eye->GetTransform().SetLocalPosition({0, 0, -10});
        // An orthographic size of 142 is half the height of 284 pixels, so one world unit covers
        // one pixel and PaintAt can convert by plain offsets.
        eye->AddComponent<Camera>()->orthographicSize = 142;
        // The painter's own renderer: a clear square the camera sees, so it is asked before drawing.
        Object* holder = Square("Painter", {0, 0, 0}, {0, 0, 0, 0});
        painter = holder->AddComponent<CustomTextureRenderer>();
        brush = Square("Brush", {-40, 0, 0}, {1, 1, 1, 1});
        // The painter needs a material to draw a marked object with; the marker has no glow
        // material of its own yet.
        brush->GetComponent<SpriteRenderer>()->sharedMaterial = Material::Shared("Sprites/Default");
        marker = brush->AddComponent<CustomTextureObj>();
        runner.Step();
    }
    void TearDown() override {
        // The scene and its textures are released first, while the window and its GL context still
        // exist.
        Engine::Reset();
        window.reset();
    }

    Object* Square(const char* name, Vec3 at, const Color& color) {
        Object* o = scene->CreateObject(name);
        o->GetTransform().SetLocalPosition(at);
        o->GetTransform().SetLocalScale({20, 20, 1});
        auto* r = o->AddComponent<SpriteRenderer>();
        // A single white pixel, scaled up and tinted by the renderer's colour, makes a plain
        // square without an image file.
        auto white = Texture::Create(1, 1);
        white->SetPixel(0, 0, Color::White());
        r->sprite = Sprite::Create(white, SpriteSettings{});
        r->color = color;
        return o;
    }
    // Alpha of the painted texture at world (x, y): one unit per pixel, origin at the centre.
    float PaintAt(float x, float y) {
        Render::SetRenderTarget(painter->renderTexture);
        Bitmap image;
        EXPECT_TRUE(Render::ReadPixels(image));
        // Unbinds the painted texture so that later drawing goes back to the window.
        Render::SetRenderTarget(nullptr);
        // Half the size, 80 and 142, moves the origin to the centre, and the row is flipped
        // because bitmap rows run from the top. World (-40, 0) reads pixel (40, 141).
        return image.GetPixel(static_cast<int>(x + 80), static_cast<int>(image.height - 1 - (y + 142))).a;
    }
    // One call is one rendered frame, so under accumulation it leaves exactly one stamp.
    void MoveBrushTo(float x) {
        brush->GetTransform().SetLocalPosition({x, 0, 0});
        runner.Step();
    }

    HeadlessRunner runner;
    std::unique_ptr<Window> window;
    Scene* scene = nullptr;
    CustomTextureRenderer* painter = nullptr;
    Object* brush = nullptr;
    CustomTextureObj* marker = nullptr;
};

TEST_F(CustomTextureTest, WithoutAccumulationOnlyTheCurrentPlaceShowsAndTheTextureIsPublished) {
    ASSERT_TRUE(painter->renderTexture);
    EXPECT_EQ(painter->renderTexture->Width(), 160);
    EXPECT_EQ(painter->renderTexture->DepthBits(), 24);
    MoveBrushTo(40);
    EXPECT_LT(PaintAt(-40, 0), 0.1f);
    EXPECT_GT(PaintAt(40, 0), 0.9f);
    EXPECT_EQ(Render::Globals().GetTexture("_BloomTex"), painter->renderTexture);
}

TEST_F(CustomTextureTest, AccumulationLeavesATrailThatClearNextTimeWipesOnce) {
    // The stamp at -40 dates from SetUp's frame; with accumulation on, the following frames no
    // longer wipe it.
    painter->AccumulateRendering = true;
    MoveBrushTo(0);
    MoveBrushTo(40);
    EXPECT_GT(PaintAt(-40, 0), 0.9f);
    EXPECT_GT(PaintAt(0, 0), 0.9f);
    // The wipe comes before that frame's drawing, so the new stamp at -40 survives it. The flag
    // then resets itself, and the next move adds to the picture again.
    painter->ClearNextTime = true;
    MoveBrushTo(-40);
    EXPECT_LT(PaintAt(40, 0), 0.1f);
    EXPECT_GT(PaintAt(-40, 0), 0.9f);
    MoveBrushTo(0);
    EXPECT_GT(PaintAt(-40, 0), 0.9f) << "accumulation goes on after the one clear";
    EXPECT_FALSE(painter->ClearNextTime);
}

TEST_F(CustomTextureTest, MarkersAreListedOnceWhileEnabledAndSkippedWithoutAMaterial) {
    marker->SetEnabled(false);
    EXPECT_TRUE(CustomTextureSystem::Instance().Objects().empty());
    marker->SetEnabled(true);
    // Switching off and on again must neither leave a stale entry nor add a second one.
    marker->SetEnabled(false);
    marker->SetEnabled(true);
    EXPECT_EQ(CustomTextureSystem::Instance().Objects().size(), 1u);
    EXPECT_EQ(marker->SubmeshesCount(), 1);

    // Accumulation is off here, so a marker that is skipped leaves nothing behind from the frame
    // before.
    brush->GetComponent<SpriteRenderer>()->sharedMaterial.reset();
    runner.Step();
    EXPECT_LT(PaintAt(-40, 0), 0.1f) << "no material of its own and no glow material";
    // The glow material alone is enough to get the object drawn, even though its renderer still
    // has none.
    marker->glowMaterial = Material::Shared("Sprites/Default");
    runner.Step();
    EXPECT_GT(PaintAt(-40, 0), 0.9f);
}

TEST_F(CustomTextureTest, ADisabledPainterDrawsNothingMore) {
    painter->AccumulateRendering = true;
    MoveBrushTo(0);
    painter->SetEnabled(false);
    MoveBrushTo(40);
    // No frame runs after this, so the texture still shows what it held while the painter was off.
    painter->SetEnabled(true);
    EXPECT_LT(PaintAt(40, 0), 0.1f);
    EXPECT_GT(PaintAt(0, 0), 0.9f);
}

} // namespace
