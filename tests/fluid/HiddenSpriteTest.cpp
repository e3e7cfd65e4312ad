/*
 * Places a hidden sprite on a picture scaled by 2, moves one particle onto it, away and back, and
 * checks that the find is raised once. The sprite's mask rectangle is worked out in the picture's
 * own units, while the particle touches it in world space. The box is a trigger, so it reports the
 * particle without pushing it.
 */
#include "fluid/HiddenSprite.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/fluid/FluidWorldFixture.h"

using namespace rb;
using rb::testing::FluidWorldFixture;

namespace {

class HiddenSpriteTest : public FluidWorldFixture {
protected:
    static void Show(Object& o, const char* sprite) {
        std::string error;
        o.AddComponent<SpriteRenderer>()->sprite = Sprite::Load(sprite, error);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(o.GetComponent<SpriteRenderer>()->sprite) << error;
    }
};

TEST_F(HiddenSpriteTest, FoundOnceByTheFirstParticleThatTouchesIt) {
    // A 64 by 64 picture at (0, 0) scaled by 2, and a 32 by 32 sprite on it at local (16, -8), half size.
    Object* picture = scene->CreateObject("Picture");
    picture->GetTransform().SetLocalScale({2, 2, 1});
    Show(*picture, "images/circle");
    Object* hidden = scene->CreateObject("Hidden");
    hidden->SetParent(picture, false);
    // Set after the parenting, so these are the picture's units. In the world the sprite is at
    // (32, -16) with scale 1, and its box covers x from 16 to 48 and y from -32 to 0.
    hidden->GetTransform().SetLocalPosition({16, -8, 0});
    hidden->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    Show(*hidden, "images/square");
    auto* box = hidden->AddComponent<BoxCollider2D>();
    box->SetSize({32, 32});
    box->SetTrigger(true);
    auto* sprite = hidden->AddComponent<HiddenSprite>();
    int found = 0;
    Subscription collected = sprite->Collected.Subscribe([&](HiddenSprite& s) {
        EXPECT_EQ(&s, sprite);
        ++found;
    });

    Fluid& fluid = MakeFluid(QuietParameters(4));
    fluid.AddParticle({-60, 60}, {0, 0}, 0, false);
    runner.Step(3);
    EXPECT_EQ(found, 0);
    // x: (16 - 8 + 32) / 64 .. (16 + 8 + 32) / 64; y: (-8 - 8 + 32) / 64 .. (-8 + 8 + 32) / 64.
    const Vec4 rect = sprite->FluidMaskUVRect();
    EXPECT_FLOAT_EQ(rect.x, 0.625f);
    EXPECT_FLOAT_EQ(rect.y, 0.25f);
    EXPECT_FLOAT_EQ(rect.z, 0.875f);
    EXPECT_FLOAT_EQ(rect.w, 0.5f);
    MaterialPropertyBlock block;
    hidden->GetComponent<SpriteRenderer>()->GetPropertyBlock(block);
    EXPECT_EQ(block.GetVector("_MaskUV_Rect"), rect);

    // The previous position is moved too, so the particle counts as resting here and not as having
    // crossed from afar.
    fluid.particles()[0].pos = fluid.particles()[0].prevPos = {32, -16}; // on the sprite, in world space
    runner.Step(2);
    EXPECT_EQ(found, 1);
    EXPECT_TRUE(sprite->IsCollected());
    fluid.particles()[0].pos = fluid.particles()[0].prevPos = {-60, 60};
    runner.Step(2);
    fluid.particles()[0].pos = fluid.particles()[0].prevPos = {32, -16};
    runner.Step(2);
    sprite->Collect();
    EXPECT_EQ(found, 1) << "found for good, raised once";
    EXPECT_TRUE(sprite->IsCollected());
}

} // namespace
