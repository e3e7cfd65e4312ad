// The reveal masks: blobs that build up where the fluid has been, in the level picture's frame,
// and the rectangle a masked text reads the mask through.
#include "engine/render/TextRenderer.h"
#include "fluid/FluidMaskRenderer.h"
#include "fluid/FluidMaskRenderer2.h"
#include "fluid/FluidMaskedText.h"
#include "tests/fluid/FluidDrawingFixture.h"

using namespace rb;
using rb::testing::FluidDrawingFixture;

namespace {

// Adds a picture and helpers that place particles and read the mask's alpha. Tests step many
// frames because a blob builds up a little in each one.
class FluidMaskTest : public FluidDrawingFixture {
protected:
    // The picture spans 100 world units, centred on the origin; the mask spans the picture.
    void SetUp() override {
        FluidDrawingFixture::SetUp();
        picture = Square("Picture", {0, 0, 0}, 100, Color::White())->GetComponent<SpriteRenderer>();
    }
    // The mask's object is inactive until its level and material are set, so it never starts
    // without them. Its own square is clear and adds nothing to the screen.
    FluidMaskRenderer2& PerCameraMask() {
        Object* o = Square("Mask", {0, 0, 0}, 10, Color::Clear());
        o->SetActive(false);
        auto* mask = o->AddComponent<FluidMaskRenderer2>();
        mask->level = picture;
        mask->material = LoadMaterial("materials/FluidMaskBlob");
        o->SetActive(true);
        return *mask;
    }
    // Sets prevPos too, so the jump does not count as a move that would carry the particle on.
    static void MoveParticle(Fluid& fluid, int slot, Vec2 to) {
        fluid.particles()[slot].pos = {to.x, to.y};
        fluid.particles()[slot].prevPos = {to.x, to.y};
    }
    // The mask at a point of the picture, in picture units (-50..50).
    static float MaskAt(const std::shared_ptr<RenderTexture>& mask, float x, float y) {
        // Picture x = 25 becomes u = 0.5 + 25 / 100 = 0.75. This holds only while the picture is
        // centred on the origin and 100 units wide. A test that moves it reads the texture
        // directly.
        return TexelAt(mask, 0.5f + x / 100, 0.5f + y / 100).a;
    }

    SpriteRenderer* picture = nullptr;
};

TEST_F(FluidMaskTest, TheMaskRemembersWhereTheFluidHasBeenUntilCleared) {
    Fluid& fluid = MakeFluid(QuietParameters(1));
    fluid.AddParticle({25, 0}, {0, 0}, 0, false);
    FluidMaskRenderer2& mask = PerCameraMask();
    // One frame leaves an alpha below 0.2, as the check after the clear shows, so it takes many to
    // pass 0.6.
    runner.Step(40);
    ASSERT_TRUE(mask.renderTexture);
    EXPECT_EQ(mask.renderTexture->Width(), 256);
    EXPECT_GT(MaskAt(mask.renderTexture, 25, 0), 0.6f);
    EXPECT_EQ(MaskAt(mask.renderTexture, 0, 30), 0) << "where the fluid never was";
    MoveParticle(fluid, 0, {-25, 0});
    runner.Step(40);
    EXPECT_GT(MaskAt(mask.renderTexture, 25, 0), 0.6f) << "the old place stays revealed";
    EXPECT_GT(MaskAt(mask.renderTexture, -25, 0), 0.6f);
    // The request lasts for one frame: the step wipes the mask, draws the present blob and resets
    // the flag.
    mask.ClearNextTime = true;
    runner.Step();
    EXPECT_EQ(MaskAt(mask.renderTexture, 25, 0), 0) << "cleared once";
    EXPECT_GT(MaskAt(mask.renderTexture, -25, 0), 0) << "then the present blob alone";
    EXPECT_LT(MaskAt(mask.renderTexture, -25, 0), 0.2f);
    EXPECT_FALSE(mask.ClearNextTime);
}

TEST_F(FluidMaskTest, ThePictureFrameMapsThePictureOntoTheWholeMask) {
    picture->GetTransform().SetLocalPosition({20, 10, 0});
    picture->GetTransform().SetLocalScale({50, 50, 1}); // half the size: the mask spans 50 units
    Fluid& fluid = MakeFluid(QuietParameters(1));
    // (32.5 - 20) / 50 + 0.5 = 0.75 across, and 0.5 up because the particle is level with the
    // picture's centre.
    fluid.AddParticle({20 + 12.5f, 10}, {0, 0}, 0, false); // a quarter of the picture right of its centre
    FluidMaskRenderer2& mask = PerCameraMask();
    runner.Step(40);
    EXPECT_GT(TexelAt(mask.renderTexture, 0.75f, 0.5f).a, 0.6f);
    EXPECT_EQ(TexelAt(mask.renderTexture, 0.25f, 0.5f).a, 0);
}

TEST_F(FluidMaskTest, EveryEnabledWorldReveals) {
    Fluid& first = MakeFluid(QuietParameters(1), "First");
    Fluid& second = MakeFluid(QuietParameters(1), "Second");
    // The two worlds' particles lie in opposite corners, so each blob can only come from its own
    // world.
    first.AddParticle({-25, 20}, {0, 0}, 0, false);
    second.AddParticle({25, -20}, {0, 0}, 0, false);
    FluidMaskRenderer2& mask = PerCameraMask();
    runner.Step(40);
    EXPECT_GT(MaskAt(mask.renderTexture, -25, 20), 0.6f) << "the first world is not dropped";
    EXPECT_GT(MaskAt(mask.renderTexture, 25, -20), 0.6f);
}

TEST_F(FluidMaskTest, MoreParticlesThanTheMaskHoldsDrawTheFirstOnes) {
    Fluid& fluid = MakeFluid(QuietParameters(FluidMaskRenderer2::kMaxQuads + 20));
    for (int i = 0; i < FluidMaskRenderer2::kMaxQuads + 20; ++i)
        fluid.AddParticle({-40, 0}, {0, 0}, 0, false);
    // This slot lies beyond the number of quads, so its particle is left out, and a mark at x = 40
    // would show that the limit was passed.
    MoveParticle(fluid, FluidMaskRenderer2::kMaxQuads + 10, {40, 0});
    FluidMaskRenderer2& mask = PerCameraMask();
    // Few steps are enough here because the drawn particles all lie on one point and their blobs
    // add up.
    runner.Step(3);
    EXPECT_EQ(mask.GetQuadsMesh()->Capacity(), FluidMaskRenderer2::kMaxQuads);
    EXPECT_GT(MaskAt(mask.renderTexture, -40, 0), 0.5f);
    EXPECT_EQ(MaskAt(mask.renderTexture, 40, 0), 0);
}

TEST_F(FluidMaskTest, TheMaskCameraKeepsItsMaskWhileTheWorldIsEmpty) {
    Fluid& fluid = MakeFluid(QuietParameters(2));
    fluid.AddParticle({25, 0}, {0, 0}, 0, false);
    Object* o = scene->CreateObject("MaskCamera");
    o->SetActive(false);
    o->GetTransform().SetLocalPosition({0, 0, -10});
    auto* eye = o->AddComponent<Camera>();
    // Half the picture's side of 100, so the camera's view is as high as the picture.
    eye->orthographicSize = 50;
    eye->depth = -1;
    eye->cullingMask = 0;
    // Clearing each frame would wipe what has built up. With a culling mask of 0 the camera draws
    // no scene objects into the mask either.
    eye->clearFlags = CameraClearFlags::Nothing;
    auto* mask = o->AddComponent<FluidMaskRenderer>();
    mask->fluid = &fluid;
    mask->level = picture;
    mask->materialNoGPUI = LoadMaterial("materials/FluidMaskBlob");
    // Activation comes after the fields are set, and it also makes this mask the current one, as
    // the next check shows.
    o->SetActive(true);
    EXPECT_EQ(FluidMaskRenderer::Current.Get(), mask);
    runner.Step(40);
    ASSERT_TRUE(mask->renderTexture);
    EXPECT_EQ(eye->targetTexture, mask->renderTexture) << "the mask camera draws into the mask";
    EXPECT_GT(MaskAt(mask->renderTexture, 25, 0), 0.6f);
    fluid.Clear();
    // With no particles the frame is skipped whole, so this request waits until there is something
    // to draw.
    mask->ClearMaskTextureNextTime = true;
    runner.Step(2);
    EXPECT_GT(MaskAt(mask->renderTexture, 25, 0), 0.6f) << "nothing recorded, not even the clear";
    EXPECT_TRUE(mask->ClearMaskTextureNextTime);
    fluid.AddParticle({-25, 0}, {0, 0}, 0, false);
    // The waiting clear and the new blob happen in the same step, so the old place is empty and
    // the new one already marked.
    runner.Step();
    EXPECT_EQ(MaskAt(mask->renderTexture, 25, 0), 0);
    EXPECT_GT(MaskAt(mask->renderTexture, -25, 0), 0);
}

TEST_F(FluidMaskTest, AMaskedTextFindsItsPlaceInThePictureOnceItHasASize) {
    // At scale 1 the picture's size comes from its sprite alone, so a text offset of 10 units is a
    // tenth of the picture.
    picture->GetTransform().SetLocalScale({1, 1, 1});
    auto big = Texture::Create(100, 100);
    SpriteSettings settings;
    picture->sprite = Sprite::Create(big, settings); // 100 by 100 units around the centre
    Object* o = scene->CreateObject("Word");
    o->SetActive(false);
    o->SetParent(&picture->GetObject(), false);
    o->GetTransform().SetLocalPosition({10, 20, 0});
    auto* text = o->AddComponent<TextRenderer>();
    text->fontSize = 20;
    auto* masked = o->AddComponent<FluidMaskedText>();
    o->SetActive(true);
    runner.Step(2);
    EXPECT_FALSE(masked->_updatedMaskInfo) << "an empty text has no size yet";
    // Until then the rectangle is a single point at the picture's centre, with no area.
    EXPECT_EQ(masked->_fluidMaskUVRect, (Vec4{0.5f, 0.5f, 0.5f, 0.5f}));
    text->SetText("Sea");
    runner.Step();
    ASSERT_TRUE(masked->_updatedMaskInfo);
    const Vec4 r = masked->_fluidMaskUVRect;
    // The text sits at (10, 20) from the centre, so 0.5 + 10 / 100 = 0.6 across and 0.5 + 20 / 100
    // = 0.7 up.
    EXPECT_NEAR((r.x + r.z) / 2, 0.6f, 0.02f) << "centred on the text's place in the picture";
    EXPECT_NEAR((r.y + r.w) / 2, 0.7f, 0.02f);
    const Bounds own = text->GetLocalBounds();
    // The rectangle holds left, bottom, right and top as shares of the picture, while the clip
    // rectangle below keeps the same order in the text's own units.
    EXPECT_NEAR(r.z - r.x, own.Size().x / 100, 1e-4f);
    EXPECT_NEAR(masked->_clipRect.x, own.Min().x, 1e-3f);
    EXPECT_NEAR(masked->_clipRect.w, own.Max().y, 1e-3f);
    MaterialPropertyBlock block;
    // The values reach the renderer through its property block, so the block must match the
    // component's fields.
    text->GetPropertyBlock(block);
    EXPECT_EQ(block.GetFloat("_MinFluidMask", 1), 0);
    EXPECT_EQ(block.GetVector("_MaskUV_Rect"), r);
    EXPECT_EQ(block.GetVector("_ClipRect"), masked->_clipRect);
    // A text that changes after this point keeps the rectangle of its first size.
    text->SetText("A much longer line");
    runner.Step();
    EXPECT_EQ(masked->_fluidMaskUVRect, r) << "worked out once";
}

} // namespace
