/*
 * Gives the rope tests a scene, a finished JointChainRope and hand-made layout streams. MakeRope
 * wires the rope while its object is inactive, then activates it and steps once, so the bodies
 * exist when it returns. Stream writes a point count and then raw floats, the form Deserialize
 * reads.
 */
#pragma once

#include "core/UserProgress.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/CharacterJoint.h"
#include "engine/physics3d/RegisterPhysics3DComponents.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/serial/ByteWriter.h"
#include "physics/PhysicsComponents.h"
#include "physics/rigid_ropes/JointChainRope.h"

#include <gtest/gtest.h>
#include <vector>

namespace rb::testing {

// A jointed rope of weightless elements between two nodes 10 apart along z.
class JointChainRopeTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRenderComponents();
        RegisterPhysics3DComponents();
        RegisterPhysicsComponents();
        scene = Engine::Instance().Scenes().CreateScene("Chain");
    }

    JointChainRope* MakeRope(int elements) {
        Object* element = scene->CreateObject("Element");
        // The element is a pattern for the rope's bodies and stays inactive, so it takes no part
        // in the simulation itself.
        element->SetActive(false);
        element->AddComponent<Rigidbody>()->useGravity = false;
        element->AddComponent<BoxCollider>();
        element->AddComponent<CharacterJoint>();
        Object* ropeObject = scene->CreateObject("Rope");
        ropeObject->SetActive(false);
        auto* rope = ropeObject->AddComponent<JointChainRope>();
        rope->startNode = scene->CreateObject("Start");
        rope->endNode = scene->CreateObject("End");
        rope->ropeElement = element;
        rope->elements = elements;
        rope->length = 10;
        // The nodes, element, count and length must all be set before this, since the rope is
        // built from them.
        ropeObject->SetActive(true);
        runner.Step();
        return rope;
    }

    // The count is passed apart from the values and never compared with them, so a test can write
    // a stream whose count is wrong.
    static std::vector<uint8_t> Stream(std::initializer_list<float> values, int32_t count) {
        ByteWriter writer;
        writer.WriteI32(count);
        for (float v : values)
            writer.WriteF32(v);
        return writer.Take();
    }

    HeadlessRunner runner;
    Scene* scene = nullptr;
};

} // namespace rb::testing
