#pragma once

#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Physics2DComponents.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "physics/PhysicsComponents.h"
#include "physics/rope2d/Rope2D.h"
#include "physics/rope2d/Rope2DControlPoint.h"

#include <gtest/gtest.h>
#include <vector>

namespace rb::testing {

// A rope laid through handles at the given points. The rope is switched off once built, so a test
// steps its solver one call at a time, whatever the engine's own step does.
class RopeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPhysics2DComponents();
        RegisterRenderComponents();
        RegisterPhysicsComponents();
        scene = Engine::Instance().Scenes().CreateScene("Rope");
    }

    Rope2D* MakeRope(const std::vector<Vec2>& handlePoints, int pointsCount, bool fixedEnds = false) {
        ropeObject = scene->CreateObject("Rope");
        ropeObject->SetActive(false);
        ropeObject->AddComponent<LineRenderer>();
        auto* rope = ropeObject->AddComponent<Rope2D>();
        rope->pointsCount = pointsCount;
        for (size_t k = 0; k < handlePoints.size(); ++k) {
            Object* handle = ropeObject->CreateChild("Handle" + std::to_string(k));
            handle->GetTransform().SetPosition({handlePoints[k].x, handlePoints[k].y, 0});
            auto* control = handle->AddComponent<Rope2DControlPoint>();
            control->isFixed = fixedEnds && (k == 0 || k + 1 == handlePoints.size());
        }
        ropeObject->SetActive(true);
        return rope;
    }

    Rope2DControlPoint* HandleAt(int k) const {
        return ropeObject->GetChild(k)->GetComponent<Rope2DControlPoint>();
    }

    // Runs the frame that starts everything, then leaves the solver to the test.
    void Begin(Rope2D* rope) {
        runner.Step();
        rope->SetEnabled(false);
    }

    Collider2D* MakeBox(Vec2 center, Vec2 size, bool trigger = false) {
        Object* box = scene->CreateObject("Box");
        box->SetLayer(Layers::RopeColliders);
        box->GetTransform().SetPosition({center.x, center.y, 0});
        auto* collider = box->AddComponent<BoxCollider2D>();
        collider->SetSize(size);
        collider->SetTrigger(trigger);
        return collider;
    }

    HeadlessRunner runner;
    Scene* scene = nullptr;
    Object* ropeObject = nullptr;
};

} // namespace rb::testing
