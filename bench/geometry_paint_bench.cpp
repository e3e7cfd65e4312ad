// The painted screen texture at 640 x 1136 with 20 painting objects (accumulating, as a brush
// level paints): a whole frame with the painter, and the same frame without it, so the painter's
// own cost per frame is the difference.
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Render.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "geometry/CustomTextureObj.h"
#include "geometry/CustomTextureRenderer.h"
#include "geometry/DrawingComponents.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

using namespace rb;

// Both benchmarks run PaintFrame, which opens a headless window, builds a camera and 20
// half-transparent brush squares, then times moving the brushes, stepping the engine and finishing
// the drawing. The flag adds one object, the painter, and changes nothing else, so the two results
// can be subtracted. One step and finish before the loop keep the first frame's setup out of the
// figures.
void PaintFrame(benchmark::State& state, bool withPainter) {
    HeadlessRunner runner;
    RegisterRenderComponents();
    RegisterDrawingComponents();
    WindowSettings settings;
    settings.headless = true;
    settings.width = 640;
    settings.height = 1136;
    std::string error;
    std::unique_ptr<Window> window = Window::Open(settings, error);
    if (!window) {
        // SkipWithError only marks the run as failed, so the function has to return by itself
        // before it builds a scene without a window.
        state.SkipWithError(error.c_str());
        return;
    }
    Scene* scene = Engine::Instance().Scenes().CreateScene("Paint");
    Object* eye = scene->CreateObject("Camera");
    eye->GetTransform().SetLocalPosition({0, 0, -10});
    // Half the view height: 568 units over 1136 pixels makes a unit 2 pixels, and the 640 pixel
    // width shows 320 units.
    eye->AddComponent<Camera>()->orthographicSize = 284;
    auto white = Texture::Create(1, 1);
    white->SetPixel(0, 0, Color::White());
    std::shared_ptr<Sprite> sprite = Sprite::Create(white, SpriteSettings{});
    // Every square shares the one-pixel white sprite, so scale alone sets its size and the tint
    // alone its colour.
    auto square = [&](const char* name, Vec3 at, float size, const Color& color) {
        Object* o = scene->CreateObject(name);
        o->GetTransform().SetLocalPosition(at);
        o->GetTransform().SetLocalScale({size, size, 1});
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = sprite;
        r->color = color;
        return o;
    };
    if (withPainter)
        square("Painter", {0, 0, 0}, 10, {0, 0, 0, 0})
            ->AddComponent<CustomTextureRenderer>()
            ->AccumulateRendering = true;
    std::vector<Object*> brushes;
    for (int i = 0; i < 20; ++i) {
        // Centres run from -150 to 135 in steps of 15, inside the 320 unit wide view.
        Object* brush = square("Brush", {-150.f + 15 * i, 0, 0}, 24, {1, 1, 1, 0.5f});
        brush->GetComponent<SpriteRenderer>()->sharedMaterial = Material::Shared("Sprites/Default");
        brush->AddComponent<CustomTextureObj>();
        brushes.push_back(brush);
    }
    runner.Step();
    Render::Finish();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // The amplitude of 200 stays inside the half height of 284. At 0.05 radians a frame a
        // swing takes about 126 frames, and the offset of one radian per index keeps the brushes
        // at different heights.
        for (size_t i = 0; i < brushes.size(); ++i)
            brushes[i]->GetTransform().SetLocalPosition(
                {-150.f + 15 * i, 200 * std::sin(0.05f * frame + static_cast<float>(i)), 0});
        runner.Step();
        Render::Finish();
    }
}

void BM_PaintedTexture640x1136With20Brushes(benchmark::State& state) { PaintFrame(state, true); }
void BM_SameFrameWithoutThePainter(benchmark::State& state) { PaintFrame(state, false); }
// Wall time is used because the main thread's CPU time would leave out drawing done on other
// threads.
BENCHMARK(BM_PaintedTexture640x1136With20Brushes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SameFrameWithoutThePainter)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
