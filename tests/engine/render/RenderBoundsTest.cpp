/*
 * Compares the world bounds of sprites, lines, meshes and text with values worked out by hand. No
 * test steps a frame between a change and reading the bounds, so GetBounds has to take in the
 * current fields and transform by itself instead of relying on a draw. The sprite tests at the end
 * cover the outline, loading by content path and the fields of a scene file.
 */
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

using namespace rb;

namespace {

// No window: the null renderer. Bounds must not need a GPU.
class RenderBoundsTest : public ::testing::Test {
protected:
    HeadlessRunner runner;
    Scene* scene = Engine::Instance().Scenes().CreateScene("Bounds");

    // A sprite of opaque white texels at 2 pixels per unit, so its size in units is half its size
    // in texels. The pivot is a fraction of that size.
    static std::shared_ptr<Sprite> Box(int w, int h, Vec2 pivot, Vec4 border = {}) {
        SpriteSettings s;
        s.pivot = pivot;
        s.pixelsPerUnit = 2;
        s.border = border;
        auto texture = Texture::Create(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                texture->SetPixel(x, y, Color::White());
        return Sprite::Create(texture, s);
    }
};

// Compares x and y; the z values that callers pass are not looked at.
void ExpectBounds(const Bounds& b, Vec3 min, Vec3 max) {
    EXPECT_NEAR(b.Min().x, min.x, 1e-3f);
    EXPECT_NEAR(b.Min().y, min.y, 1e-3f);
    EXPECT_NEAR(b.Max().x, max.x, 1e-3f);
    EXPECT_NEAR(b.Max().y, max.y, 1e-3f);
}

TEST_F(RenderBoundsTest, SpriteBoundsFollowPivotTransformFlipAndSlicedSize) {
    Object* o = scene->CreateObject("S");
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = Box(40, 20, {0.25f, 0.5f}); // 20 x 10 units
    // The pivot sits at the origin, a quarter along the width: 0.25 x 20 leaves 5 units to the
    // left and 15 to the right, and half the height is 5 each way.
    ExpectBounds(r->GetBounds(), {-5, -5, 0}, {15, 5, 0});

    r->flipX = true; // mirrored about the pivot
    ExpectBounds(r->GetBounds(), {-15, -5, 0}, {5, 5, 0});
    r->flipX = false;

    o->GetTransform().SetLocalPosition({100, 50, 3});
    o->GetTransform().SetLocalScale({2, 3, 1});
    // Scale works from the pivot: x runs from 100 - 5 x 2 to 100 + 15 x 2, y from 50 - 5 x 3 to 50
    // + 5 x 3.
    ExpectBounds(r->GetBounds(), {90, 35, 3}, {130, 65, 3});

    // Back to scale 1 first, so that the next numbers show the rotation alone.
    o->GetTransform().SetLocalScale({1, 1, 1});
    o->GetTransform().SetLocalEulerAngles({0, 0, 90}); // x becomes y
    // The long side now points up: y runs from 50 - 5 to 50 + 15, and x is 100 give or take 5.
    ExpectBounds(r->GetBounds(), {95, 45, 3}, {105, 65, 3});

    o->GetTransform().SetLocalEulerAngles({0, 0, 0});
    r->drawMode = SpriteDrawMode::Sliced;
    r->size = {8, 4};
    // The set size replaces the 20 x 10 of the texture, with the pivot still a fraction: 0.25 x 8
    // puts 2 units to the left of x = 100 and 6 to the right.
    ExpectBounds(r->GetBounds(), {98, 48, 3}, {106, 52, 3});
    EXPECT_EQ(r->DrawnSize(), Vec2(8, 4));
}

TEST_F(RenderBoundsTest, BoundsStayCurrentWhileHiddenOrInactive) {
    Object* o = scene->CreateObject("S");
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = Box(20, 20, {0.5f, 0.5f});
    r->SetEnabled(false);
    o->GetTransform().SetLocalPosition({7, 0, 0});
    // 20 texels are 10 units, so 5 on each side of x = 7. The move came after the renderer was
    // disabled and must count all the same.
    ExpectBounds(r->GetBounds(), {2, -5, 0}, {12, 5, 0});
    o->SetActive(false);
    o->GetTransform().SetLocalPosition({-7, 0, 0});
    ExpectBounds(r->GetBounds(), {-12, -5, 0}, {-2, 5, 0});
    EXPECT_FALSE(r->IsVisible());
}

TEST_F(RenderBoundsTest, LineAndMeshBounds) {
    Object* lineObject = scene->CreateObject("L");
    auto* line = lineObject->AddComponent<LineRenderer>();
    line->startWidth = line->endWidth = 2;
    line->SetPositions({{0, 0, 0}, {10, 4, 0}});
    // Half the width, 1, is added on each side of the points' own box.
    ExpectBounds(line->GetBounds(), {-1, -1, 0}, {11, 5, 0});
    // The points now count as local, so the object's position moves the whole box by (5, 5).
    line->useWorldSpace = false;
    lineObject->GetTransform().SetLocalPosition({5, 5, 0});
    ExpectBounds(line->GetBounds(), {4, 4, 0}, {16, 10, 0});

    Object* meshObject = scene->CreateObject("M");
    auto* mesh = meshObject->AddComponent<MeshRenderer>();
    auto m = std::make_shared<Mesh>();
    m->SetPositions({{-1, -2, 0}, {3, 0, 0}, {0, 4, 0}});
    m->SetIndices({0, 1, 2});
    // Has to follow SetPositions, since the box is worked out from the positions present at the
    // call.
    m->RecalculateBounds();
    mesh->SetMesh(m);
    meshObject->GetTransform().SetLocalScale({2, 2, 2});
    ExpectBounds(mesh->GetBounds(), {-2, -4, 0}, {6, 8, 0});
}

TEST_F(RenderBoundsTest, TextBoundsComeFromItsLayoutBeforeAnyDraw) {
    auto* text = scene->CreateObject("T")->AddComponent<TextRenderer>();
    text->SetFontSize(20);
    text->SetText("Hello");
    // Asking for the bounds builds the layout on demand, which is why IsBuilt holds without a
    // draw.
    const Bounds one = text->GetBounds();
    EXPECT_TRUE(text->IsBuilt());
    EXPECT_GT(text->RenderedWidth(), 20);
    EXPECT_NEAR(one.Size().x, text->RenderedWidth(), 1e-3f);
    EXPECT_NEAR(one.center.x, 0, 1e-3f); // centred by default

    text->SetText("Hello Hello");
    // New text just marks the layout as stale; the next GetBounds builds it again.
    EXPECT_FALSE(text->IsBuilt());
    // Two words and a space are over twice as wide as one; 1.8 leaves some slack for glyph
    // spacing.
    EXPECT_GT(text->GetBounds().Size().x, one.Size().x * 1.8f);
    text->characterSize = 0.5f;
    EXPECT_NEAR(text->GetBounds().Size().x, text->RenderedWidth(), 1e-3f);
}

TEST(SpriteTest, OutlineIsAConvexHullOfTheOpaqueTexelsAroundThePivot) {
    // A 10 x 10 texture with an opaque 4 x 6 block at (2, 1).
    auto texture = Texture::Create(10, 10);
    for (int y = 1; y < 7; ++y)
        for (int x = 2; x < 6; ++x)
            texture->SetPixel(x, y, Color::White());
    SpriteSettings s;
    s.pivot = {0.5f, 0.5f};
    auto sprite = Sprite::Create(texture, s);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f, area = 0;
    // The pivot is at texel (5, 5), so the block's edges at x = 2 and 6 become -3 and 1, and those
    // at y = 1 and 7 become -4 and 2.
    const auto& outline = sprite->Outline();
    for (size_t i = 0; i < outline.size(); ++i) {
        // The modulo joins the last point to the first, closing the outline.
        const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        minX = std::min(minX, a.x), maxX = std::max(maxX, a.x), minY = std::min(minY, a.y),
        maxY = std::max(maxY, a.y);
        // Half the cross product of neighbouring points, summed, is the signed area: positive when
        // counter-clockwise. The result must be 4 x 6 = 24, so a hull that is too wide or runs the
        // other way fails.
        area += Vec2::Cross(a, b) * 0.5f;
    }
    EXPECT_FLOAT_EQ(minX, -3);
    EXPECT_FLOAT_EQ(maxX, 1);
    EXPECT_FLOAT_EQ(minY, -4);
    EXPECT_FLOAT_EQ(maxY, 2);
    EXPECT_NEAR(area, 24, 1e-3f); // counter-clockwise, the block exactly
}

TEST(SpriteTest, LoadsContentSpritesWithSettingsAndRefusesBadPaths) {
    std::string error;
    // The path has no extension; the loader adds .png, as the error for a missing sprite shows.
    auto panel = Sprite::Load("images/panel", error);
    ASSERT_TRUE(panel) << error;
    EXPECT_EQ(panel->Border(), Vec4(16, 16, 16, 16));
    EXPECT_EQ(panel->Size(), Vec2(48, 48));
    EXPECT_EQ(Sprite::Load("images/panel", error), panel); // shared while in use

    EXPECT_FALSE(Sprite::Load("images/missing", error));
    EXPECT_NE(error.find("images/missing.png"), std::string::npos) << error;
    EXPECT_FALSE(Sprite::Load("../outside", error));
}

TEST(SpriteTest, SceneFieldNamesTheSpriteAndReportsAMissingOne) {
    RegisterRenderComponents();
    HeadlessRunner runner;
    auto& scenes = Engine::Instance().Scenes();
    // The JSON itself is well formed; it is the names in its fields that cannot be resolved, and
    // that must refuse the whole scene rather than give an object without its sprite.
    scenes.RegisterSceneSource("Bad", R"({"objects": [{"name": "A", "components": [
        {"type": "SpriteRenderer", "sprite": "images/nope", "sortingLayer": "Nowhere"}]}]})");
    EXPECT_FALSE(scenes.LoadScene("Bad", LoadSceneMode::Single));
    scenes.RegisterSceneSource("Good", R"({"objects": [{"name": "A", "components": [
        {"type": "SpriteRenderer", "sprite": "images/circle", "sortingLayer": "Effects", "sortingOrder": -2}]}]})");
    ASSERT_TRUE(scenes.LoadScene("Good", LoadSceneMode::Single));
    auto* r = scenes.GetSceneByName("Good")->Find("A")->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(r && r->sprite);
    EXPECT_EQ(r->sprite->Path(), "images/circle");
    // The scene file names the layer, while the component keeps the value looked up for that name.
    EXPECT_EQ(r->sortingLayer.value, SortingLayer::FromName("Effects"));
    EXPECT_EQ(r->sortingOrder, -2);
}

} // namespace
