// Frames per second of a busy scene in software GL at 640 x 1136: 2000 sprites, a 2000-quad
// mesh moved every frame, and 20 texts. Run from the repository root (it reads content/).
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/platform/Window.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Render.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>

using namespace rb;

namespace {

std::shared_ptr<Mesh> MakeQuads(int count) {
    auto mesh = std::make_shared<Mesh>();
    std::vector<Vec3> positions(static_cast<size_t>(count) * 4);
    std::vector<Color> colors(positions.size(), Color{0.4f, 0.8f, 1, 0.6f});
    std::vector<Vec2> uvs(positions.size());
    std::vector<uint32_t> indices;
    for (uint32_t q = 0; q < static_cast<uint32_t>(count); ++q) {
        const uint32_t v = q * 4;
        indices.insert(indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
    }
    mesh->SetColors(std::move(colors));
    mesh->SetUvs(std::move(uvs));
    mesh->SetPositions(std::move(positions));
    mesh->SetIndices(std::move(indices));
    return mesh;
}

void MoveQuads(Mesh& mesh, float time) {
    std::vector<Vec3>& p = mesh.EditPositions();
    const size_t quads = p.size() / 4;
    for (size_t q = 0; q < quads; ++q) {
        const float x = std::fmod(float(q) * 7.3f + time * 40, 640) - 320;
        const float y = std::fmod(float(q) * 13.1f, 1136) - 568;
        p[q * 4 + 0] = {x, y, 0};
        p[q * 4 + 1] = {x, y + 6, 0};
        p[q * 4 + 2] = {x + 6, y + 6, 0};
        p[q * 4 + 3] = {x + 6, y, 0};
    }
    mesh.RecalculateBounds();
}

void BM_BusySceneFrame(benchmark::State& state) {
    HeadlessRunner runner;
    WindowSettings settings;
    settings.headless = true;
    std::string error;
    std::unique_ptr<Window> window = Window::Open(settings, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    Scene* scene = Engine::Instance().Scenes().CreateScene("Bench");
    Object* eye = scene->CreateObject("Camera");
    eye->GetTransform().SetLocalPosition({0, 0, -10});
    eye->AddComponent<Camera>()->orthographicSize = 568;

    std::shared_ptr<Sprite> sprites[] = {Sprite::Load("images/circle", error),
                                         Sprite::Load("images/star", error),
                                         Sprite::Load("images/heart", error)};
    LocalRandom random(42);
    for (int i = 0; i < 2000; ++i) {
        Object* o = scene->CreateObject("Sprite");
        o->GetTransform().SetLocalPosition({random.Range(-320.0f, 320.0f), random.Range(-568.0f, 568.0f), 0});
        o->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = sprites[i % 3];
        r->color = Color::FromHSV(random.Value(), 0.6f, 1);
    }
    auto mesh = MakeQuads(2000);
    scene->CreateObject("Quads")->AddComponent<MeshRenderer>()->SetMesh(mesh);
    for (int i = 0; i < 20; ++i) {
        Object* o = scene->CreateObject("Text");
        o->GetTransform().SetLocalPosition({0, -500.0f + 50 * i, -1});
        o->AddComponent<TextRenderer>()->SetText("Level " + std::to_string(i + 1) + ": find the odd one out");
    }
    runner.Step(); // first frame: shaders, fonts, uploads
    float time = 0;
    for (auto _ : state) {
        time += HeadlessRunner::kFrameTime;
        MoveQuads(*mesh, time);
        runner.Step();
        Render::Finish();
        window->Present();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = Render::Instance().LastFrameStats().drawCommands;
}
BENCHMARK(BM_BusySceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
