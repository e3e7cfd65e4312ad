// The scene owners of fluid coverage: a picture's grid, a collider's outlines, the reveal level.
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "fluid/FluidMaskCheckpoints.h"
#include "fluid/ImgLeve_RevealImageWithFluid.h"
#include "fluid/SpriteFluidCheckpoints.h"
#include "tests/fluid/FluidWorldFixture.h"

using namespace rb;
using rb::testing::FluidWorldFixture;

namespace {

class FluidCoverageGoalsTest : public FluidWorldFixture {
protected:
    // A 40 by 40 picture about the origin: with the default step its grid is 5 by 5 points, 10 apart,
    // each in a cell of its own, so a particle on a point erases that point alone.
    SpriteFluidCheckpoints& Picture(Object& parent, float alpha) {
        Object* o = scene->CreateObject("Picture");
        o->SetParent(&parent, false);
        o->GetTransform().SetLocalScale({40, 40, 1});
        auto* r = o->AddComponent<SpriteRenderer>();
        auto texture = Texture::Create(1, 1);
        texture->SetPixel(0, 0, {1, 1, 1, alpha});
        r->sprite = Sprite::Create(texture, SpriteSettings{});
        return *o->AddComponent<SpriteFluidCheckpoints>();
    }
    // Particles on the first `count` grid points, column by column.
    static void Cover(Fluid& fluid, int count) {
        for (int i = 0; i < count; ++i)
            fluid.AddParticle({-20 + 10 * float(i / 5), -20 + 10 * float(i % 5)}, {0, 0}, 0, false);
    }
};

TEST_F(FluidCoverageGoalsTest, APictureAndItsRevealCompleteAtTheirShareOfCoverage) {
    struct Case {
        int covered;
        int spritePercent, revealPercent;
        bool spriteDone, revealDone;
    };
    const Case cases[] = {
        {0, 100, 100, false, false},
        {24, 100, 100, false, false}, // 96 percent
        {24, 96, 100, true, false},
        {24, 100, 96, false, true}, // the level reads the share, not the picture's own goal
        {25, 100, 100, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.covered << " covered, goals " << c.spritePercent << " / " << c.revealPercent);
        Fluid& fluid = MakeFluid(QuietParameters(30));
        Object* level = scene->CreateObject("Level");
        auto* reveal = level->AddComponent<ImgLeve_RevealImageWithFluid>();
        reveal->CompletePercent = c.revealPercent;
        SpriteFluidCheckpoints& picture = Picture(*level, 1);
        picture.completePercent = c.spritePercent;
        Cover(fluid, c.covered);
        runner.Step(3);
        EXPECT_EQ(picture.ProgressInPercents(), 4 * c.covered);
        EXPECT_EQ(picture.IsCompleted(), c.spriteDone);
        EXPECT_EQ(reveal->Completed(), c.revealDone);
        Object::Destroy(level);
        Object::Destroy(&fluid.GetObject());
        runner.Step();
    }
}

TEST_F(FluidCoverageGoalsTest, APictureWithNothingOpaqueHasNoShareAndNeverCompletes) {
    Fluid& fluid = MakeFluid(QuietParameters(30));
    Object* level = scene->CreateObject("Level");
    auto* reveal = level->AddComponent<ImgLeve_RevealImageWithFluid>();
    SpriteFluidCheckpoints& picture = Picture(*level, 0.25f); // below the cutout
    Cover(fluid, 25);
    runner.Step(3);
    EXPECT_EQ(picture.Progress(), 0);
    EXPECT_FALSE(picture.IsCompleted());
    EXPECT_FALSE(reveal->Completed());
}

TEST_F(FluidCoverageGoalsTest, OutlinesAfterTheFirstPathArePointedAlongEveryEdge) {
    struct Case {
        std::vector<std::vector<Vec2>> paths;
        float minDistance;
        int points;
    };
    const std::vector<Vec2> square{{0, 0}, {0, 20}, {20, 20}, {20, 0}};
    const Case cases[] = {
        {{square}, 5, 0},                              // the first path is the outer shape
        {{square, {{0, 0}, {0, 20}, {20, 20}}}, 5, 0}, // three points are not an outline
        {{square, square}, 5, 20},                     // 20 long edges: 4 more points each, 4 apart
        {{square, square}, 30, 4},                     // edges shorter than the spacing: corners only
        {{square, square}, 0, 4},                      // no spacing: corners only, not endless points
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.paths.size() << " paths, " << c.minDistance);
        Object* o = scene->CreateObject("Letters");
        auto* polygon = o->AddComponent<PolygonCollider2D>();
        polygon->SetPathCount(int(c.paths.size()));
        for (size_t p = 0; p < c.paths.size(); ++p)
            polygon->SetPath(int(p), c.paths[p]);
        auto* mask = o->AddComponent<FluidMaskCheckpoints>();
        mask->minDistance = c.minDistance;
        runner.Step();
        EXPECT_EQ(mask->CheckPointsCount(), c.points);
        if (c.points == 0) EXPECT_EQ(mask->Progress(), 0);
        Object::Destroy(o);
        runner.Step();
    }
}

} // namespace
