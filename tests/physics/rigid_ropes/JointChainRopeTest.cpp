/*
 * Covers the life of a jointed rope: laying out its bodies, collapsing it, resampling a line of
 * points, and saving and loading its layout. Most tests build a rope with the fixture's MakeRope,
 * act on it and read the positions of its bodies; resampling is a static function and needs no
 * rope. The nodes lie at z = -5 and z = 5, which the expected positions rely on.
 */
#include "JointChainRopeFixture.h"
#include "core/UserProgress.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/CharacterJoint.h"
#include "engine/physics3d/RegisterPhysics3DComponents.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/serial/ByteReader.h"
#include "engine/serial/ByteWriter.h"
#include "physics/PhysicsComponents.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

using namespace rb;
using rb::testing::JointChainRopeTest;

TEST_F(JointChainRopeTest, ElementsAreLaidBetweenTheNodesAndJoinedToThePreviousOne) {
    JointChainRope* rope = MakeRope(5);
    ASSERT_EQ(rope->bodies.size(), 5u);
    EXPECT_EQ(rope->startNode->GetTransform().Position().z, -5);
    EXPECT_EQ(rope->endNode->GetTransform().Position().z, 5);
    EXPECT_FLOAT_EQ(rope->bodies[0]->GetTransform().Position().z, -4); // the first of five spans of 2
    EXPECT_FLOAT_EQ(rope->bodies[0]->GetTransform().LocalScale().z, 2);
    // The pattern element carries a joint, but the first body has no previous one to hang on, so
    // it must end up without it.
    EXPECT_EQ(rope->bodies[0]->GetComponent<CharacterJoint>(), nullptr);
    EXPECT_EQ(rope->bodies[3]->GetComponent<CharacterJoint>()->connectedBody, rope->bodies[2]);
    // The two end bodies are kinematic, so they hold their place while those between them swing.
    EXPECT_TRUE(rope->bodies.front()->isKinematic);
    EXPECT_TRUE(rope->bodies.back()->isKinematic);
    EXPECT_FALSE(rope->bodies[2]->isKinematic);
}

TEST_F(JointChainRopeTest, ACollapseOfTenTakesFiveRoundsAndThreeHapticsAndTakesEachBodyOnce) {
    UserProgress::Instance().SetEnableVibrations(1);
    JointChainRope* rope = MakeRope(10);
    // The count runs on for the whole program, so only the difference from here belongs to this
    // collapse.
    int played = Haptics::PlayedCount();
    rope->Collapse();
    rope->Collapse(); // a second call changes nothing
    runner.StepSeconds(0.2f);
    EXPECT_EQ(Haptics::PlayedCount() - played, 3);
    // Ten bodies taken two a round, one for each end, need five rounds. By now all of them have
    // been taken and are kinematic, yet the rope still reports that it is collapsing.
    EXPECT_TRUE(rope->IsCollapsing);
    for (size_t i = 1; i < 5; ++i)
        EXPECT_TRUE(rope->bodies[i]->isKinematic);
    // The middle two went to the node nearer their end and stayed there.
    EXPECT_NEAR(rope->bodies[4]->GetTransform().Position().z, -5, 1e-3f);
    EXPECT_NEAR(rope->bodies[5]->GetTransform().Position().z, 5, 1e-3f);
}

TEST_F(JointChainRopeTest, ResamplingKeepsTheEndsAndSpacesByArcLength) {
    struct Case {
        const char* name;
        std::vector<Vec3> points;
        int n;
        std::vector<float> expectX;
    };
    // The length along the line is cut into n - 1 equal spans. The corner is 4 long, so three
    // points lie 2 apart: the start, the corner at (2, 0) and the end at (2, 2). Many from few is
    // 1 long in six spans of 1/6, however unevenly the input was spaced. Points all in one place
    // have no length to divide and must still give n copies, and a single point is the first.
    const Case cases[] = {
        {"three points one apart to five", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 5, {0, 0.5f, 1, 1.5f, 2}},
        {"as many as asked: unchanged", {{0, 0, 0}, {3, 0, 0}}, 2, {0, 3}},
        {"a corner", {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}, 3, {0, 2, 2}},
        {"all on one point", {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}}, 4, {1, 1, 1, 1}},
        {"one asked for", {{5, 0, 0}, {6, 0, 0}}, 1, {5}},
        {"many from few",
         {{0, 0, 0}, {0.1f, 0, 0}, {0.3f, 0, 0}, {1, 0, 0}},
         7,
         {0, 1 / 6.f, 2 / 6.f, 0.5f, 4 / 6.f, 5 / 6.f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Vec3> result = JointChainRope::GetListOfPoints(c.points, c.n);
        // The sizes must match before the loop below indexes the expected values.
        ASSERT_EQ(result.size(), c.expectX.size());
        for (size_t k = 0; k < result.size(); ++k)
            EXPECT_NEAR(result[k].x, c.expectX[k], 1e-5f) << k;
    }
    // Rounding never leaves the walk short: always exactly n points.
    for (int n = 2; n < 60; ++n)
        EXPECT_EQ(JointChainRope::GetListOfPoints({{0, 0, 0}, {0.7f, 0, 0}, {3.3f, 0.1f, 0}}, n).size(),
                  size_t(n));
}

TEST_F(JointChainRopeTest, TheClosestUnusedEndIsTheEndNodeOnATie) {
    JointChainRope* rope = MakeRope(4);
    // The origin is 5 from both nodes, so this is the tie. At z = -4 the start is 1 away and the
    // end 9, so the start wins there.
    EXPECT_EQ(rope->GetClosestUnusedEnd({0, 0, 0}), rope->endNode.Get());
    EXPECT_EQ(rope->GetClosestUnusedEnd({0, 0, -4}), rope->startNode.Get());
}

TEST_F(JointChainRopeTest, TheLayoutStreamRoundTrips) {
    JointChainRope* rope = MakeRope(6);
    rope->type = 3;
    ByteWriter writer;
    rope->Serialize(writer);
    std::vector<uint8_t> bytes = writer.Take();
    // Eight bytes hold the type and the point count. Six points of three floats at four bytes each
    // make the other 72.
    ASSERT_EQ(bytes.size(), 8u + 72u);
    std::vector<Vec3> written;
    for (const Handle<Rigidbody>& body : rope->bodies)
        written.push_back(body->GetTransform().Position());

    JointChainRope* other = MakeRope(6);
    // Moves the second rope elsewhere first; both are built in the same place, so the positions
    // would otherwise match even if nothing were loaded.
    other->PlaceRopeWithLine({0, 1, 0}, {5, 1, 0});
    ByteReader reader(bytes);
    // The type comes first in the stream and is read by the caller, since Deserialize starts at
    // the count.
    EXPECT_EQ(reader.ReadI32(), 3);
    std::string error;
    ASSERT_TRUE(other->Deserialize(reader, error)) << error;
    for (size_t i = 0; i < 6; ++i) {
        Vec3 a = written[i], b = other->bodies[i]->GetTransform().Position();
        EXPECT_NEAR(a.z, b.z, 1e-4f);
        EXPECT_NEAR(a.x, b.x, 1e-4f);
    }
}

TEST_F(JointChainRopeTest, ShortLyingOrBrokenStreamsAreRefusedAndLeaveTheRope) {
    // A NaN compares false with everything, so a plain range check can let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // The huge count claims over two billion points of 12 bytes each, a size that does not fit in
    // 32 bits. In the last case 9.46e21 squared is about 8.9e43, beyond the largest float of about
    // 3.4e38, so checking each value for being finite is not enough.
    const Case cases[] = {
        {"no count", {1, 0}},
        {"one point", Stream({0, 0, 0}, 1)},
        {"a negative count", Stream({}, -5)},
        {"a huge count", Stream({0, 0, 0, 1, 1, 1}, 0x7fffffff)},
        {"fewer points than counted", Stream({0, 0, 0, 1, 1}, 2)},
        {"not a number", Stream({0, 0, 0, nan, 1, 1}, 2)},
        // Finite, but so far out that the distances between points overflow.
        {"a point far outside any scene", Stream({1, 1, 1, 9.46e21f, 0, -1.7e38f}, 2)},
    };
    JointChainRope* rope = MakeRope(4);
    // A place the rope would not be in by itself, with its last body at x = 3, so any change made
    // by a refused stream shows.
    rope->PlaceRopeWithLine({0, 2, 0}, {3, 2, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ByteReader reader(c.bytes);
        std::string error;
        EXPECT_FALSE(rope->Deserialize(reader, error));
        EXPECT_FALSE(error.empty());
        // The same rope serves every case, so each refusal must leave it whole for the next.
        // Checking the last body also shows that no stream was applied partway before being
        // refused.
        EXPECT_FLOAT_EQ(rope->bodies[3]->GetTransform().Position().x, 3);
    }
}
