// Step time of the 3D world with 200 dynamic bodies.
#include "engine/core/Engine.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/CharacterJoint.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

using namespace rb;

namespace {

// Each benchmark builds its bodies with FreshScene and AddBody, then times a step, a sync or a
// single query on the shared Physics3D instance. FreshScene resets the engine first, so nothing
// carries over from the benchmark before, and the instance is fetched only after that reset. Body
// pointers are used only up to the closing reset. The sync and query cases step the world before
// timing, which keeps the first sync of a new scene out of their figures.
constexpr float kStep = 0.02f;
constexpr int kBodies = 200;

// The size goes to the collider and not to the transform, so the object stays unscaled and joint
// anchors can be given in plain units.
Rigidbody* AddBody(Scene& scene, const Vec3& position, const Vec3& size) {
    Object* o = scene.CreateObject("Body");
    o->GetTransform().SetPosition(position);
    o->AddComponent<BoxCollider>()->size = size;
    return o->AddComponent<Rigidbody>();
}

Scene& FreshScene() {
    Engine::Reset();
    Scene& scene = *Engine::Instance().Scenes().CreateScene("Bench");
    Object* ground = scene.CreateObject("Ground");
    // A slab 1 thick centred at -0.5 has its top at y = 0. It gets no Rigidbody, so it stays put
    // under the falling boxes.
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {100, 1, 100};
    return scene;
}

// 200 boxes in 25 columns of 8, dropped onto the ground and put back every 3 s so they never all sleep.
void BM_Step200FallingBoxes(benchmark::State& state) {
    Scene& scene = FreshScene();
    std::vector<Rigidbody*> bodies;
    std::vector<Vec3> start;
    for (int i = 0; i < kBodies; ++i) {
        // The index splits into x, z and layer: body 37 has i % 5 = 2, (i / 5) % 5 = 2 and i / 25
        // = 1, so it starts at (0, 1.8, 0). Unit boxes 1.2 apart leave gaps of 0.2, so none
        // overlap at the start.
        Vec3 at{(i % 5) * 1.5f - 3, 0.6f + (i / 25) * 1.2f, ((i / 5) % 5) * 1.5f - 3};
        bodies.push_back(AddBody(scene, at, Vec3::One()));
        start.push_back(at);
    }
    Physics3D& physics = Physics3D::Instance();
    int steps = 0;
    for (auto _ : state) {
        // Counting before the test keeps the first iteration from resetting a pile that is already
        // in place.
        if (++steps % 150 == 0) {
            state.PauseTiming();
            for (size_t i = 0; i < bodies.size(); ++i) {
                // Position alone is not enough: a box would keep its tilt and its falling speed.
                // The new poses reach the world in the sync at the start of the next step, which
                // is timed.
                bodies[i]->GetTransform().SetPosition(start[i]);
                bodies[i]->GetTransform().SetRotation(Quat::Identity());
                bodies[i]->SetVelocity({});
                bodies[i]->SetAngularVelocity({});
            }
            state.ResumeTiming();
        }
        physics.Step(kStep);
    }
    Engine::Reset();
}
BENCHMARK(BM_Step200FallingBoxes)->Unit(benchmark::kMicrosecond);

// 20 hanging chains of 10 elements on character joints, kept swinging.
void BM_Step200BodiesInChains(benchmark::State& state) {
    Scene& scene = FreshScene();
    std::vector<Rigidbody*> ends;
    for (int c = 0; c < kBodies / 10; ++c) {
        Vec3 top{(c % 5) * 2.0f, 12, (c / 5) * 2.0f};
        Rigidbody* previous = AddBody(scene, top, {0.2f, 0.2f, 0.2f});
        // The kinematic top holds its chain up. These 20 bodies come on top of the 200 dynamic
        // ones.
        previous->isKinematic = true;
        for (int i = 1; i <= 10; ++i) {
            // Elements 0.9 tall at a spacing of 1 leave gaps of 0.1. The joint anchor, 0.5 above
            // the centre, falls in the middle of the gap. The lowest centre is at y = 2, clear of
            // the ground.
            Rigidbody* element = AddBody(scene, top - Vec3{0, static_cast<float>(i), 0}, {0.3f, 0.9f, 0.3f});
            auto* joint = element->GetObject().AddComponent<CharacterJoint>();
            joint->anchor = {0, 0.5f, 0};
            joint->axis = {0, 1, 0};
            joint->connectedBody = previous;
            previous = element;
        }
        ends.push_back(previous);
    }
    Physics3D& physics = Physics3D::Instance();
    int steps = 0;
    for (auto _ : state) {
        // Every 2 simulated seconds the free ends get a sideways push, without which the chains
        // would come to rest.
        if (++steps % 100 == 0)
            for (Rigidbody* end : ends)
                end->AddImpulse({0.5f, 0, 0.3f});
        physics.Step(kStep);
    }
    Engine::Reset();
}
BENCHMARK(BM_Step200BodiesInChains)->Unit(benchmark::kMicrosecond);

// The scene-to-world sync alone, which runs before every step and query.
void BM_Sync200Bodies(benchmark::State& state) {
    Scene& scene = FreshScene();
    for (int i = 0; i < kBodies; ++i)
        AddBody(scene, {(i % 20) * 1.5f, 0.5f, (i / 20) * 1.5f}, Vec3::One());
    Physics3D& physics = Physics3D::Instance();
    // Four simulated seconds let the boxes settle. No transform is written in the timed loop, so
    // it measures the sync of an unchanged scene.
    for (int i = 0; i < 200; ++i)
        physics.Step(kStep);
    for (auto _ : state)
        physics.SyncTransforms();
    Engine::Reset();
}
BENCHMARK(BM_Sync200Bodies)->Unit(benchmark::kMicrosecond);

// One sphere overlap among 200 bodies, its sync included: a rope asks once per particle per step.
void BM_OverlapSphere200Bodies(benchmark::State& state) {
    Scene& scene = FreshScene();
    for (int i = 0; i < kBodies; ++i)
        AddBody(scene, {(i % 20) * 1.5f, 0.5f, (i / 20) * 1.5f}, Vec3::One());
    Physics3D& physics = Physics3D::Instance();
    physics.Step(kStep);
    Collider3D* found[10];
    // The sphere is centred on body 42 (column 2, row 2), so there is a box to find. DoNotOptimize
    // keeps the compiler from dropping the unused result.
    for (auto _ : state)
        benchmark::DoNotOptimize(physics.OverlapSphere({3, 0.5f, 3}, 1, ~0u, found));
    Engine::Reset();
}
BENCHMARK(BM_OverlapSphere200Bodies)->Unit(benchmark::kMicrosecond);

// One ray down through the grid of 200 bodies, its sync included.
void BM_Raycast200Bodies(benchmark::State& state) {
    Scene& scene = FreshScene();
    for (int i = 0; i < kBodies; ++i)
        AddBody(scene, {(i % 20) * 1.5f, 0.5f, (i / 20) * 1.5f}, Vec3::One());
    Physics3D& physics = Physics3D::Instance();
    physics.Step(kStep);
    RaycastHit3D hit;
    // The ray starts above body 42 and meets its top at y = 1 after 9 units, well within the range
    // of 100.
    for (auto _ : state)
        benchmark::DoNotOptimize(physics.Raycast({3, 10, 3}, {0, -1, 0}, 100, ~0u, hit));
    Engine::Reset();
}
BENCHMARK(BM_Raycast200Bodies)->Unit(benchmark::kMicrosecond);

} // namespace
