/*
 * Hangs, pushes, rescales and disconnects rigid bodies held by character and fixed joints, and
 * checks where they end up. Bodies are placed in the pose the joint is meant to keep, since the
 * connected anchor is taken from that pose and not set by hand. Kinematic bodies serve as fixed
 * points that gravity cannot move. The tests then let the simulation run for a while and compare
 * positions, speeds or angles within small tolerances.
 */
#include "engine/physics3d/CharacterJoint.h"
#include "engine/physics3d/FixedJoint.h"
#include "tests/engine/physics3d/Physics3DFixture.h"

#include <cmath>
#include <vector>

using namespace rb;

namespace {

class JointTest : public Physics3DFixture {
protected:
    // A kinematic anchor at y = 10 and `count` unit-spaced boxes below it, each hung by a character
    // joint at its top from the one above, as a rope of elements is built.
    std::vector<Rigidbody*> HangChain(int count, Vec3 sideways = {}) {
        // Index 0 is the anchor and index i the element resting at y = 10 - i, which the tests
        // rely on when they start their loops at 1.
        std::vector<Rigidbody*> chain{AddBody("Anchor", {0, 10, 0}, {0.3f, 0.3f, 0.3f})};
        chain[0]->isKinematic = true;
        for (int i = 1; i <= count; ++i) {
            Vec3 at = Vec3{0, 10.0f - i, 0} + sideways * static_cast<float>(i);
            // The boxes are 0.9 high but one unit apart, which leaves a gap of 0.1 between
            // neighbours.
            Rigidbody* element = AddBody("Element" + std::to_string(i), at, {0.3f, 0.9f, 0.3f});
            auto* joint = element->GetObject().AddComponent<CharacterJoint>();
            // Half a unit above the centre, in the middle of the gap to the box above.
            joint->anchor = {0, 0.5f, 0};
            joint->axis = {0, 1, 0};
            joint->swingAxis = {1, 0, 0};
            // Must be read before the element itself is pushed, while the back is still the body
            // above.
            joint->connectedBody = chain.back();
            chain.push_back(element);
        }
        return chain;
    }
};

TEST_F(JointTest, ChainOnCharacterJointsHangsStill) {
    std::vector<Rigidbody*> chain = HangChain(8);
    runner.StepSeconds(5);
    for (size_t i = 1; i < chain.size(); ++i) {
        SCOPED_TRACE(i);
        Vec3 p = chain[i]->GetTransform().Position();
        EXPECT_NEAR(p.x, 0, 0.01f);
        EXPECT_NEAR(p.z, 0, 0.01f);
        EXPECT_NEAR(p.y, 10.0f - static_cast<float>(i), 0.02f) << "each joint gives a few millimetres";
        EXPECT_LT(chain[i]->Velocity().Length(), 0.05f);
        EXPECT_LT(chain[i]->AngularVelocity().Length(), 0.05f);
    }
    // The connected anchors were taken from the pose: each element's top at the one above's bottom.
    auto* joint = chain[2]->GetComponent<CharacterJoint>();
    // Element 2 has its centre at 8 and its anchor at 8.5, which is 0.5 below the centre of
    // element 1 at 9.
    EXPECT_NEAR(joint->connectedAnchor.y, -0.5f, 1e-4);
}

TEST_F(JointTest, SwungChainSettlesWithoutFlyingApart) {
    std::vector<Rigidbody*> chain = HangChain(6);
    // The damping set here and below is what takes the energy out of the swing, so that the chain
    // can be at rest after 15 seconds.
    for (Rigidbody* body : chain)
        body->angularDrag = 2;
    for (Rigidbody* body : chain)
        body->drag = 0.5f;
    runner.Step();
    chain.back()->AddImpulse({3, 0, 2});
    runner.StepSeconds(15);
    for (size_t i = 1; i < chain.size(); ++i) {
        SCOPED_TRACE(i);
        Vec3 above = chain[i - 1]->GetTransform().Position();
        Vec3 p = chain[i]->GetTransform().Position();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        // Both anchors lie 0.5 from their centres, so the distance is 1 when the chain hangs
        // straight and shrinks where it is bent.
        EXPECT_NEAR(Vec3::Distance(above, p), 1, 0.05f);
        EXPECT_LT(chain[i]->Velocity().Length(), 0.1f);
    }
}

TEST_F(JointTest, SwingLimitHoldsTheBodyAndTheFirstElementHasNoJoint) {
    // An element hung from a fixed point of the world: swing about x is capped at 10°.
    Rigidbody* body = AddBody("Body", {0, 9, 0}, {0.3f, 2, 0.3f});
    // Without gravity nothing pulls the body back upright, so the angle comes from the push and
    // the joint alone.
    body->useGravity = false;
    auto* joint = body->GetObject().AddComponent<CharacterJoint>();
    // With no connected body the joint ties this point to the world: 9 + 1 puts it at (0, 10, 0).
    joint->anchor = {0, 1, 0};
    joint->axis = {0, 1, 0};
    joint->swingAxis = {1, 0, 0};
    joint->swing1Limit = 10;
    joint->swing2Limit = 10;
    runner.Step();
    // Three radians per second would turn a free body by about 170 degrees in the second that
    // follows.
    body->SetAngularVelocity({3, 0, 0});
    runner.StepSeconds(1);
    Vec3 up = body->GetTransform().Up();
    // The y part of the up vector is the cosine of the tilt. The clamp keeps a value rounded to
    // just above 1 from turning acos into NaN.
    float degreesFromVertical = std::acos(std::clamp(up.y, -1.0f, 1.0f)) * 180 / 3.14159265f;
    // The limit of 10 degrees plus 2 for the give of the solver.
    EXPECT_LT(degreesFromVertical, 12);
    EXPECT_GT(degreesFromVertical, 3) << "it did swing";
    Vec3 top = body->GetTransform().TransformPoint({0, 1, 0});
    EXPECT_NEAR(Vec3::Distance(top, {0, 10, 0}), 0, 0.02f) << "the anchor stays at its world point";

    // Without its joint the body drifts freely.
    Object::Destroy(joint);
    runner.Step();
    body->SetVelocity({2, 0, 0});
    runner.StepSeconds(0.5f);
    // Two units per second for half a second is about 1 when nothing holds the body.
    EXPECT_GT(body->GetTransform().Position().x, 0.8f);
}

TEST_F(JointTest, FixedJointCarriesTheRelativePoseAndRescaledBodiesKeepTheirAnchors) {
    Rigidbody* carrier = AddBody("Carrier", {0, 0, 0});
    carrier->isKinematic = true;
    Rigidbody* load = AddBody("Load", {2, 0, 0});
    auto* joint = load->GetObject().AddComponent<FixedJoint>();
    joint->connectedBody = carrier;
    // Reads both positions on each call, so it follows the bodies as they move.
    auto offset = [&] { return load->GetTransform().Position() - carrier->GetTransform().Position(); };
    for (int i = 0; i < 60; ++i) {
        // Sixty moves of 0.02 add up to 1.2, and the bound of 0.9 below leaves some slack.
        carrier->MovePosition(carrier->GetTransform().Position() + Vec3{0, 0, 0.02f});
        runner.Step();
    }
    EXPECT_GT(carrier->GetTransform().Position().z, 0.9f);
    EXPECT_NEAR(offset().x, 2, 0.05f);
    EXPECT_NEAR(offset().y, 0, 0.05f) << "the joint holds the load up against gravity";
    EXPECT_NEAR(offset().z, 0, 0.05f);

    // A rescaled element at run time: the anchors scale with it and the joint holds the new layout.
    load->GetTransform().SetLocalScale({2, 2, 2});
    // Scale and position change before the next step, so the joint meets the finished layout. If
    // it still kept the old pose, it would pull the load back to x = 2.
    load->GetTransform().SetPosition(carrier->GetTransform().Position() + Vec3{3, 0, 0});
    runner.StepSeconds(1);
    EXPECT_NEAR(offset().x, 3, 0.05f);
    EXPECT_NEAR(offset().y, 0, 0.05f);
}

TEST_F(JointTest, ConnectedBodySetAtRunTimeAndRemovedBodiesReleaseTheJoint) {
    Rigidbody* anchor = AddBody("Anchor", {0, 10, 0});
    anchor->isKinematic = true;
    Rigidbody* bob = AddBody("Bob", {0, 8.5f, 0});
    auto* joint = bob->GetObject().AddComponent<CharacterJoint>();
    joint->connectedBody = anchor;
    runner.StepSeconds(1);
    EXPECT_NEAR(bob->GetTransform().Position().y, 8.5f, 0.05f);

    // Connect it to another anchor: the joint is rebuilt from the pose at that moment.
    anchor->GetTransform().SetPosition({0, 20, 0});
    // The old anchor has just been moved up to y = 20. A joint still tied to it would drag the bob
    // away from the place expected below.
    Rigidbody* other = AddBody("Other", {5, 10, 0});
    other->isKinematic = true;
    // The bob is put 1.5 below the new anchor, the same layout as before, ahead of the step that
    // rebuilds the joint.
    bob->GetTransform().SetPosition({5, 8.5f, 0});
    joint->connectedBody = other;
    runner.StepSeconds(1);
    EXPECT_NEAR(bob->GetTransform().Position().x, 5, 0.05f);
    EXPECT_NEAR(bob->GetTransform().Position().y, 8.5f, 0.05f);

    Object::Destroy(&other->GetObject());
    runner.StepSeconds(1);
    // A joint that still held would keep the bob near 8.5.
    EXPECT_LT(bob->GetTransform().Position().y, 5) << "with its connected body gone the joint holds nothing";
}

} // namespace
