/*
 * Compares drawn frames with stored reference pictures for the blur, the text and sprite masks,
 * and the wobbling outline. The fixture opens a small headless window; each test then loads a
 * scene, steps the runner so that a frame is drawn, and reads the pixels back. Where a look
 * changes over time, two frames are also compared with each other byte by byte. The working size
 * of the blur is plain arithmetic and is tested without a window.
 */
#include "engine/platform/Window.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Render.h"
#include "engine/scene/ComponentRegistry.h"
#include "screens/GaussianBlur.h"
#include "screens/TextWithMask.h"
#include "tests/engine/ReferenceImage.h"
#include "tests/screens/LevelLooksFixture.h"

#include <cstdlib>
#include <memory>

namespace rb::testing {
namespace {

// Enables the blur on its object after the update step, as an animation event or a late
// script would, so the blur shows in this frame's picture.
class EnableBlurLate : public Component {
public:
    void LateUpdate() override {
        if (armed)
            if (GaussianBlur* blur = GetObject().GetComponent<GaussianBlur>()) blur->SetEnabled(true);
        // Cleared after every update, so arming it once enables the blur for one frame only.
        armed = false;
    }
    bool armed = false;
};

// The looks drawn by Mesa's software GL, 160 x 284 pixels over the 320 x 568 level view.
class LooksOnScreenTest : public LevelLooksFixture {
protected:
    void SetUp() override {
        LevelLooksFixture::SetUp();
        // Set before the window opens, because Mesa reads its environment when the GL driver
        // starts. It turns off the shader cache on disk.
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        // Registered by name so that scene data could also refer to it.
        ComponentRegistry::Instance().Add<EnableBlurLate>("EnableBlurLate");
        WindowSettings settings;
        settings.headless = true;
        settings.width = 160;
        settings.height = 284;
        std::string error;
        window = Window::Open(settings, error);
        // A fatal failure during SetUp makes the test framework skip the test body, so no test
        // draws without a window.
        ASSERT_TRUE(window) << error;
    }
    Bitmap Frame() {
        Bitmap image;
        // The fatal ASSERT macros work only in functions returning void, so a failed read is
        // reported here and the image is still returned.
        EXPECT_TRUE(Render::ReadPixels(image));
        return image;
    }
    // Returns one JSON object with no comma after it, so a test that adds objects starts its own
    // text with a comma.
    static std::string Backdrop() {
        return R"({"name": "Backdrop", "position": [0, 0, 5], "scale": [10, 18],
                   "components": [{"type": "SpriteRenderer", "sprite": "images/square", "color": "#2E6FBF"}]})";
    }
    std::unique_ptr<Window> window;
};

TEST(BlurSize, QuarterOfAFullHdPortraitIsTwoSeventyByFourEighty) {
    struct Case {
        DownSampleMode mode;
        int width, height;
    };
    for (auto [mode, width, height] :
         {Case{DownSampleMode::Quarter, 270, 480}, Case{DownSampleMode::Half, 540, 960},
          Case{DownSampleMode::Off, 1080, 1920}}) {
        GaussianBlur::Size size = GaussianBlur::WorkingSize(mode, 1080, 1920);
        EXPECT_EQ(size.width, width);
        EXPECT_EQ(size.height, height);
    }
    // 161 / 4 is 40.25, and the fraction is dropped.
    EXPECT_EQ(GaussianBlur::WorkingSize(DownSampleMode::Quarter, 161, 283).width, 40) << "integer division";
}

TEST_F(LooksOnScreenTest, BlurShowsForOneFramePerEnabling) {
    Load(Backdrop() + R"(,
        {"name": "Star", "scale": 3, "components": [{"type": "SpriteRenderer", "sprite": "images/star", "color": "#FFC93C"}]},
        {"name": "Stripe", "position": [0, -180, 0], "scale": [8, 0.5],
         "components": [{"type": "SpriteRenderer", "sprite": "images/square", "color": "#FFFFFF"}]})");
    Object* camera = Find("Camera");
    GaussianBlur* blur = camera->AddComponent<GaussianBlur>();
    // Switched off before the first frame, so the picture taken next is a sharp one to compare
    // with.
    blur->SetEnabled(false);
    auto* late = camera->AddComponent<EnableBlurLate>();
    runner.Step();
    Bitmap sharp = Frame();

    // The blur turns itself off in its update. Enabling it before the step would therefore lose it
    // before drawing, while enabling it in the late update leaves it on for this picture.
    late->armed = true;
    runner.Step();
    ExpectMatchesReference(Frame(), "tests/screens/reference/Blur.png", "Blur");

    runner.Step(); // switched itself off in the update
    ExpectMatchesReference(Frame(), "tests/screens/reference/Sharp.png", "Sharp");
    // Stricter than the reference check: after the blur, the frame must equal the earlier one in
    // every byte, so nothing of it lingers.
    EXPECT_EQ(Frame().rgba, sharp.rgba);
}

TEST_F(LooksOnScreenTest, MaskedTextShowsThroughBlindsUntilCancelled) {
    Load(Backdrop() + R"(,
        {"name": "Masked", "position": [0, 120, 0], "components": [{"type": "TextRenderer", "text": "SECRET",
          "fontSize": 64, "material": "Text/Masked"}, {"type": "TextWithMask"}]},
        {"name": "Revealed", "position": [0, 20, 0], "components": [{"type": "TextRenderer", "text": "SECRET",
          "fontSize": 64, "material": "Text/Masked"}, {"type": "TextWithMask"}]},
        {"name": "Peek", "position": [0, -150, 0], "scale": 4, "components": [{"type": "SpriteRenderer",
          "sprite": "images/star", "color": "#FFC93C", "material": "materials/MaskedPicture"},
          {"type": "SpriteWithMask"}]})");
    // Both words have the same text and material, so the difference between them in the picture
    // comes from this call alone.
    Get<TextWithMask>("Revealed").CancelMask();
    runner.Step(2);
    ExpectMatchesReference(Frame(), "tests/screens/reference/MaskedText.png", "MaskedText");
}

TEST_F(LooksOnScreenTest, WobbleLookRedrawsTheOutlineEverySnap) {
    // The star with a noise scale of 0 keeps its plain outline and stands in the same picture as a
    // measure for the wobbling one.
    Load(Backdrop() + R"(,
        {"name": "Still", "position": [0, 140, 0], "scale": 3, "components": [{"type": "SpriteRenderer",
          "sprite": "images/star", "material": "Sprites/Doodle"}, {"type": "Doodle", "NoiseScale": 0}]},
        {"name": "Wobbly", "position": [0, -40, 0], "scale": 3, "components": [{"type": "SpriteRenderer",
          "sprite": "images/star", "material": "Sprites/Doodle"}, {"type": "Doodle", "NoiseScale": 6,
          "color": "#FF7AA8"}]})");
    runner.Step(2);
    Bitmap first = Frame();
    ExpectMatchesReference(first, "tests/screens/reference/Wobble.png", "Wobble");
    runner.StepSeconds(0.3f); // past the next snap: a new drawing
    EXPECT_NE(Frame().rgba, first.rgba);
}

} // namespace
} // namespace rb::testing
