#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/platform/Window.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Render.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/ui/MenuScene.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

using namespace rb;

namespace {

// The menu drawn through Mesa's software GL with no display, at its reference size (one pixel per
// canvas unit), compared with the stored picture.
TEST(UiGl, MenuSceneMatchesItsReferenceImage) {
    HeadlessRunner runner;
    WindowSettings settings;
    settings.headless = true;
    settings.width = 320;
    settings.height = 568;
    std::string error;
    std::unique_ptr<Window> window = Window::Open(settings, error);
    ASSERT_TRUE(window) << error;
    RegisterMenuScene();
    ASSERT_TRUE(Engine::Instance().Scenes().LoadScene("Menu", LoadSceneMode::Single));
    runner.Step(2);
    Bitmap actual;
    ASSERT_TRUE(Render::ReadPixels(actual));

    const std::string referencePath = "tests/engine/ui/reference/MenuScene.png";
    std::ifstream in(referencePath, std::ios::binary);
    std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    Bitmap reference;
    bool hasReference = !bytes.empty() && Bitmap::DecodePng(bytes, referencePath, reference, error);
    if (!hasReference || actual.width != reference.width || actual.height != reference.height) {
        std::filesystem::create_directories("build");
        actual.SavePng("build/MenuScene.actual.png", error);
        FAIL() << "no usable " << referencePath << "; this frame is in build/MenuScene.actual.png";
    }
    // Rasteriser and font versions move a few edge pixels; a shape out of place moves many.
    size_t off = 0;
    double total = 0;
    for (size_t i = 0; i < actual.rgba.size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            int d = std::abs(int(actual.rgba[i + c]) - int(reference.rgba[i + c]));
            worst = std::max(worst, d);
            total += d;
        }
        if (worst > 40) ++off;
    }
    const size_t pixels = actual.rgba.size() / 4;
    const double meanDifference = total / (pixels * 3.0);
    if (off * 200 > pixels || meanDifference > 2.0) {
        std::filesystem::create_directories("build");
        actual.SavePng("build/MenuScene.actual.png", error);
    }
    EXPECT_LE(off * 200, pixels) << off << " pixels differ; see build/MenuScene.actual.png";
    EXPECT_LE(meanDifference, 2.0);
}

} // namespace
