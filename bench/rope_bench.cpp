// The ropes' solvers at level sizes: a 2D rope of 100 links hanging through 20 rope colliders,
// and a 3D rope of 100 links over a floor and 20 box colliders.
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2DComponents.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/RegisterPhysics3DComponents.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "physics/PhysicsComponents.h"
#include "physics/rope2d/Rope2D.h"
#include "physics/rope2d/Rope2DControlPoint.h"
#include "physics/rope3d/Rope.h"

#include <benchmark/benchmark.h>

namespace {

using namespace rb;

// The rope is built, stepped once by the engine, then driven by hand, so the timed loop holds
// calls to its FixedUpdate and nothing else.
void BM_Rope2DStep100Links20Colliders(benchmark::State& state) {
    HeadlessRunner runner;
    RegisterRenderComponents();
    RegisterPhysics2DComponents();
    RegisterPhysicsComponents();
    Scene* scene = Engine::Instance().Scenes().CreateScene("Rope2D");
    for (int k = 0; k < 20; ++k) {
        Object* peg = scene->CreateObject("Peg");
        peg->SetLayer(Layers::RopeColliders);
        // Pegs run from x = -95 to 95 in steps of 10, inside the handles' span of -100 to 100.
        // Their heights cycle through -20, -26 and -32 as k % 3 goes 0, 1, 2.
        peg->GetTransform().SetPosition({-95.0f + 10.0f * float(k), -20.0f - float(k % 3) * 6, 0});
        peg->AddComponent<CircleCollider2D>();
    }
    Object* ropeObject = scene->CreateObject("Rope");
    // Kept inactive while it is assembled, so pointsCount and both handles are in place before
    // activation.
    ropeObject->SetActive(false);
    ropeObject->AddComponent<LineRenderer>();
    auto* rope = ropeObject->AddComponent<Rope2D>();
    rope->pointsCount = 100;
    for (float x : {-100.0f, 100.0f}) {
        Object* handle = ropeObject->CreateChild("Handle");
        handle->GetTransform().SetPosition({x, 0, 0});
        handle->AddComponent<Rope2DControlPoint>()->isFixed = true;
    }
    ropeObject->SetActive(true);
    runner.Step();
    // From here the rope moves just through the direct calls below, which keeps the rest of the
    // engine's frame out of the measurement.
    rope->SetEnabled(false);
    for (int s = 0; s < 120; ++s) // let it settle onto the pegs
        rope->FixedUpdate();
    // State carries over from one iteration to the next, so this times a rope already at rest or
    // close to it.
    for (auto _ : state)
        rope->FixedUpdate();
}
BENCHMARK(BM_Rope2DStep100Links20Colliders)->Unit(benchmark::kMicrosecond);

void BM_Rope3DStep100Links20Colliders(benchmark::State& state) {
    HeadlessRunner runner;
    RegisterRenderComponents();
    RegisterPhysics3DComponents();
    RegisterPhysicsComponents();
    Scene* scene = Engine::Instance().Scenes().CreateScene("Rope3D");
    for (int k = 0; k < 20; ++k) {
        Object* box = scene->CreateObject("Box");
        box->SetLayer(Layers::RopeColliders);
        // Centres run from z = -4.75 to 4.75. Boxes 0.2 wide at a spacing of 0.5 leave gaps of 0.3
        // for the rope to sag into.
        box->GetTransform().SetPosition({0, 0.3f, -4.75f + 0.5f * float(k)});
        box->AddComponent<BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
    }
    Object* ropeObject = scene->CreateObject("Rope");
    ropeObject->GetTransform().SetPosition({0, 1, 0});
    ropeObject->SetActive(false);
    ropeObject->AddComponent<LineRenderer>();
    auto* rope = ropeObject->AddComponent<Rope>();
    // A length of 10 cut into steps of 0.1 gives the 100 links in the benchmark's name.
    rope->length = 10;
    rope->step = 0.1f;
    // The ends are separate scene objects, not children of the rope as the 2D handles are.
    rope->end1 = scene->CreateObject("End1");
    rope->end2 = scene->CreateObject("End2");
    ropeObject->SetActive(true);
    runner.Step();
    rope->SetEnabled(false);
    for (int s = 0; s < 120; ++s)
        rope->FixedUpdate();
    for (auto _ : state)
        rope->FixedUpdate();
}
BENCHMARK(BM_Rope3DStep100Links20Colliders)->Unit(benchmark::kMicrosecond);

} // namespace
