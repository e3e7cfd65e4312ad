/*
 * Draws a joint-chain rope in two ways and checks the result: as a tube mesh shaped from the
 * chain's bodies, and as copies of a picture object spread along its length. A test builds the
 * chain with the fixture, hangs the renderer on a separate object and points it at the rope. The
 * runner must then step before the mesh or the copies are read.
 */
#include "JointChainRopeFixture.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "physics/rigid_ropes/RopeMeshRenderer.h"
#include "physics/rigid_ropes/RopeRenderer.h"

#include <cmath>
#include <memory>

using namespace rb;
using rb::testing::JointChainRopeTest;

TEST_F(JointChainRopeTest, ATubeOfFiveRingsOfFourCornersHasFortyVerticesAndNinetySixIndices) {
    JointChainRope* rope = MakeRope(5);
    rope->PlaceRopeWithLine({0, 1, 0}, {0, 1, 8});
    Object* tube = scene->CreateObject("Tube");
    tube->AddComponent<MeshRenderer>();
    auto* renderer = tube->AddComponent<RopeMeshRenderer>();
    renderer->rope = rope;
    renderer->radius = 0.5f;
    runner.Step();
    const Mesh& mesh = tube->GetComponent<MeshRenderer>()->MeshInstance();
    // Five rings of four corners give 20 positions, stored twice for 40. Four spans of four sides,
    // with two triangles a side, give 4 * 4 * 2 * 3 = 96 indices.
    ASSERT_EQ(mesh.Positions().size(), 40u);
    EXPECT_EQ(mesh.Indices().size(), 96u);
    for (size_t v = 0; v < 20; ++v)
        EXPECT_EQ(mesh.Positions()[v], mesh.Positions()[v + 20]); // two halves, one place
    // The middle rings sit on their bodies, each corner half a unit off the axis.
    Vec3 centre = rope->bodies[2]->GetTransform().Position();
    for (int j = 0; j < 4; ++j) {
        // Vertices run ring by ring, so ring 2 starts at 2 * 4 = 8.
        Vec3 off = mesh.Positions()[size_t(2 * 4 + j)] - centre;
        EXPECT_NEAR(std::sqrt(off.SqrLength()), 0.5f, 1e-4f);
        EXPECT_NEAR(off.z, 0, 1e-4f);
    }
    EXPECT_NEAR(mesh.Uvs()[3 * 4].x, 6, 1e-4f); // three spans of 2 along
    EXPECT_EQ(mesh.Normals().size(), 40u);
}

TEST_F(JointChainRopeTest, AnUprightTubeKeepsItsRings) {
    JointChainRope* rope = MakeRope(3);
    rope->PlaceRopeWithLine({0, 0, 0}, {0, 4, 0});
    Object* tube = scene->CreateObject("Tube");
    tube->AddComponent<MeshRenderer>();
    tube->AddComponent<RopeMeshRenderer>()->rope = rope;
    runner.Step();
    const Mesh& mesh = tube->GetComponent<MeshRenderer>()->MeshInstance();
    Vec3 centre = rope->bodies[1]->GetTransform().Position();
    // Vertex 4 is the first corner of the middle ring. A ring collapsed onto the vertical axis
    // would measure 0 here.
    Vec3 off = mesh.Positions()[4] - centre;
    EXPECT_NEAR(std::sqrt(off.SqrLength()), 0.05f, 1e-4f);
}

TEST_F(JointChainRopeTest, HidingTheRopeHidesTheTube) {
    JointChainRope* rope = MakeRope(3);
    Object* tube = scene->CreateObject("Tube");
    auto* mesh = tube->AddComponent<MeshRenderer>();
    tube->AddComponent<RopeMeshRenderer>()->rope = rope;
    runner.Step();
    EXPECT_TRUE(mesh->IsEnabled());
    // Only the rope's object is switched off; the tube's stays active, so its renderer component
    // is what has to go dark.
    rope->GetObject().SetActive(false);
    runner.Step();
    EXPECT_FALSE(mesh->IsEnabled());
}

TEST_F(JointChainRopeTest, CopiesLieEvenlyByArcLengthStretchedToTheSpacing) {
    JointChainRope* rope = MakeRope(6);
    rope->PlaceRopeWithLine({0, 0, 0}, {0, 0, 10});
    Object* pictures = scene->CreateObject("Pictures");
    pictures->SetActive(false);
    Object* picture = pictures->CreateChild("Link");
    auto* drawn = picture->AddComponent<MeshRenderer>();
    auto mesh = std::make_shared<Mesh>();
    // One unit long in z, so a copy's z scale equals the length it covers.
    mesh->SetPositions({{0, 0, -0.5f}, {0, 0, 0.5f}, {0.1f, 0, 0}});
    mesh->SetIndices({0, 1, 2});
    mesh->RecalculateBounds();
    drawn->SetMesh(mesh);
    auto* renderer = pictures->AddComponent<RopeRenderer>();
    renderer->rope = rope;
    renderer->elementsCount = 5;
    pictures->SetActive(true);
    runner.Step(2);
    ASSERT_EQ(pictures->ChildCount(), 5); // the picture itself is gone
    for (int k = 0; k < 5; ++k) {
        const Transform& t = pictures->GetChild(k)->GetTransform();
        // Ten units over five copies is a spacing of 2, and the copies stand at 2, 4, 6, 8 and 10:
        // none at the rope's start.
        EXPECT_NEAR(t.Position().z, 2.0f * float(k + 1), 1e-3f) << k;
        EXPECT_NEAR(t.LocalScale().z, 2, 1e-4f);
        EXPECT_TRUE(pictures->GetChild(k)->IsActiveSelf());
    }
}
