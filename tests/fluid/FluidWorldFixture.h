/*
 * Gives the fluid tests a scene, a runner and helpers that build worlds and boxes in it. SetUp
 * registers the component types and then creates the scene, which the helpers need. A test takes
 * QuietParameters, adjusts them if it wants to, passes them to MakeFluid, adds particles and then
 * steps the runner.
 */
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Physics2DComponents.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "fluid/Fluid.h"
#include "fluid/FluidComponents.h"

#include <gtest/gtest.h>
#include <string>

namespace rb::testing {

// A scene of its own with one fluid world (no viscosity or pressure unless a test sets them) and
// static boxes made on demand.
class FluidWorldFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPhysics2DComponents();
        RegisterFluidComponents();
        scene = Engine::Instance().Scenes().CreateScene("Fluid");
    }

    // The braces zero the fields not set here. An h of 1 keeps particles a couple of units apart
    // from becoming neighbours, so tests about neighbours raise it. The limits of 1000 are far
    // above what the tests need.
    static FluidSimulationPars QuietParameters(int capacity) {
        FluidSimulationPars p{};
        p.capacity = capacity;
        p.h = 1;
        p.maxDisplacement = 1000;
        p.velocityLimit = 1000;
        return p;
    }

    // The world wakes only once its parameters are set.
    Fluid& MakeFluid(const FluidSimulationPars& pars, const std::string& name = "Fluid") {
        Object* object = scene->CreateObject(name);
        object->SetActive(false);
        Fluid* fluid = object->AddComponent<Fluid>();
        fluid->simulationPars = pars;
        object->SetActive(true);
        return *fluid;
    }

    BoxCollider2D& MakeBox(Vec2 centre, Vec2 size, bool trigger = false, const std::string& name = "Box") {
        Object* object = scene->CreateObject(name);
        object->GetTransform().SetPosition({centre.x, centre.y, 0});
        auto* box = object->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetTrigger(trigger);
        return *box;
    }

    // Copies the two coordinates into a Vec2 for comparison. The slot is not checked against the
    // particle count.
    static Vec2 Pos(const Fluid& f, int slot) {
        return {f.particles()[slot].pos.x, f.particles()[slot].pos.y};
    }

    HeadlessRunner runner;
    Scene* scene = nullptr;
};

} // namespace rb::testing
