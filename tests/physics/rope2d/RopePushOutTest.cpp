/*
 * Runs one particle at a time against a single box, with no rope or solver involved, and checks
 * both the returned flag and the resulting position.
 */
#include "physics/rope2d/RopePushOut.h"

#include "RopeFixture.h"

using namespace rb;
using rb::testing::RopeFixture;

TEST_F(RopeFixture, PushOutKeepsParticlesAtTheirRadiusOnTheSideTheyCameFrom) {
    struct Case {
        const char* name;
        Vec2 position, prevPosition;
        float friction;
        bool moved;
        Vec2 expect;
    };
    // A 20 x 20 box centred on the origin; radius 2.
    const Case cases[] = {
        {"just over the top", {0, 11}, {0, 11.5f}, 1, true, {0, 12}},
        {"tunnelled in from above", {0, 8}, {0, 14}, 1, true, {0, 12}},
        {"tunnelled in from the left", {-9, 0}, {-15, 0}, 1, true, {-12, 0}},
        {"no friction: back where the step began", {0, 11}, {0, 11.5f}, 0, true, {0, 11.5f}},
        {"out of reach", {0, 13}, {0, 14}, 1, false, {0, 13}},
        {"inside since the step began", {1, 1}, {2, 2}, 1, false, {1, 1}},
    };
    Collider2D* box = MakeBox({0, 0}, {20, 20});
    runner.Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RopePoint2D p;
        p.position = c.position;
        p.prevPosition = c.prevPosition;
        // Coming from y 14 to 8, a particle has crossed the top at 10 and is put back at 10 + 2 =
        // 12. One that began the step inside gives no side to choose, so it stays and the call
        // returns false.
        EXPECT_EQ(PushOutOfCollider(p, *box, 2, c.friction), c.moved);
        EXPECT_NEAR(p.position.x, c.expect.x, 1e-4f);
        EXPECT_NEAR(p.position.y, c.expect.y, 1e-4f);
    }
}
