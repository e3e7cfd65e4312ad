/*
 * Gives geometry tests a scene to build in and a quick way to make slicable rectangles. The runner
 * and the scene are initialised before the constructor body registers the component kinds, so
 * components may be added only from the test bodies or later helpers. Objects belong to the scene,
 * and the pointers handed out last only as long as their object.
 */
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/physics2d/Physics2DComponents.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/slicing/RegisterSlicingComponents.h"
#include "engine/slicing/Slicable2D.h"
#include "engine/ui/RegisterUiComponents.h"
#include "geometry/GeometryComponents.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace rb::test {

// With x0 < x1 and y0 < y1 the corners run counter-clockwise from the lower left.
inline std::vector<Vec2> Box(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// An empty scene with the kinds slicing needs registered, stepped headless.
class GeometryTest : public ::testing::Test {
protected:
    GeometryTest() {
        RegisterRenderComponents();
        RegisterUiComponents();
        RegisterPhysics2DComponents();
        RegisterSlicingComponents();
        RegisterGeometryComponents();
    }

    // A slicable object holding one rectangle, without gravity so it stays where it is put.
    Slicable2D* Shape(const std::string& name, const std::vector<Vec2>& path, Object* parent = nullptr) {
        // Without a parent the object is created directly in the scene.
        Object* o = parent ? parent->CreateChild(name) : scene->CreateObject(name);
        o->AddComponent<PolygonCollider2D>()->SetPath(0, path);
        o->AddComponent<Rigidbody2D>()->SetGravityScale(0);
        return o->AddComponent<Slicable2D>();
    }

    HeadlessRunner runner;
    Scene* scene = Engine::Instance().Scenes().CreateScene("Geometry");
};

} // namespace rb::test
