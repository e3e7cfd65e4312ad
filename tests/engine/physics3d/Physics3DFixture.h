/*
 * Starts a headless engine with a scene for each 3D physics test, which builds its world through
 * AddBox and AddBody and then queries it or steps the runner.
 */
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>
#include <string>

namespace rb {

// A fresh engine and 3D world with helpers that place boxes and bodies.
class Physics3DFixture : public ::testing::Test {
protected:
    // Members are built in this order, so the runner exists before the scene is created on the
    // engine.
    HeadlessRunner runner;
    Scene* scene = Engine::Instance().Scenes().CreateScene("Physics3D");
    Physics3D& physics = Physics3D::Instance();

    BoxCollider* AddBox(const std::string& name, const Vec3& position, const Vec3& size, int layer = 0,
                        Object* parent = nullptr) {
        Object* o = parent ? parent->CreateChild(name) : scene->CreateObject(name);
        o->SetLayer(layer);
        // The position is in world space, also for a child: a box placed at (3, 0, 0) under a body
        // at (0, 5, 0) ends up at (3, 0, 0).
        o->GetTransform().SetPosition(position);
        auto* box = o->AddComponent<BoxCollider>();
        box->size = size;
        return box;
    }

    Rigidbody* AddBody(const std::string& name, const Vec3& position, const Vec3& size = Vec3::One()) {
        return AddBox(name, position, size)->GetObject().AddComponent<Rigidbody>();
    }
};

} // namespace rb
