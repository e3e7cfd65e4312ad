// A finger-drawn line of 200 kept points turned into a body: the outline baked, its band made the
// polygon collider's border, cut into convex pieces, put into the physics world and stepped once.
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Physics2DComponents.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "geometry/DrawCollider.h"
#include "geometry/DrawingComponents.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

using namespace rb;

void BM_DrawnLineOf200PointsToBody(benchmark::State& state) {
    HeadlessRunner runner;
    RegisterRenderComponents();
    RegisterPhysics2DComponents();
    RegisterDrawingComponents();
    Scene* scene = Engine::Instance().Scenes().CreateScene("Drawing");
    Object* lineObject = scene->CreateObject("Line");
    Object* outlineObject = lineObject->CreateChild("Outline");
    auto* outline = outlineObject->AddComponent<LineRenderer>();
    outline->startWidth = outline->endWidth = 10;
    lineObject->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    auto* line = lineObject->AddComponent<DrawCollider>();
    line->outline = outline;
    runner.Step();
    // A wavy stroke across the screen, a kept point every 10 units.
    std::vector<Vec3> stroke;
    for (int i = 0; i < 200; ++i) {
        float t = static_cast<float>(i) / 199;
        float x = -150 + 300 * t, y = 200 * std::sin(t * 12.f) * (1 - t);
        if (!stroke.empty() && Vec3::Distance(stroke.back(), {x, y, -1}) < 10.5f) continue;
        stroke.push_back({x, y, -1});
    }
    for (float x = stroke.back().x; stroke.size() < 200;) // straight on until 200 points
        stroke.push_back({x += 10.5f, stroke.back().y, -1});
    for (auto _ : state) {
        line->StartDrawPath(stroke[0], stroke[0]);
        for (const Vec3& p : stroke)
            line->DrawPath(p, p);
        line->CreateColliderWithPoints();
        Physics2D::Instance().Simulate(1 / 60.f); // the step the new body first meets
        benchmark::DoNotOptimize(lineObject->GetComponent<PolygonCollider2D>()->ConvexPieces().size());
    }
    state.counters["points"] = static_cast<double>(line->Path().size());
    state.counters["pieces"] =
        static_cast<double>(lineObject->GetComponent<PolygonCollider2D>()->ConvexPieces().size());
}
BENCHMARK(BM_DrawnLineOf200PointsToBody)->Unit(benchmark::kMicrosecond);

} // namespace
