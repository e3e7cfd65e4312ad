/*
 * Treats a property block as a store of typed values by name, then follows it to a renderer and
 * back. Blocks cross that border as copies: a caller reads one, changes it and must set it again
 * for the renderer to notice, and the material underneath is never written. The last test guards
 * exact integers and the reuse of array storage.
 */
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

using namespace rb;

TEST(PropertyBlockTest, HoldsEachKindByNameAndFallsBackWhenUnset) {
    MaterialPropertyBlock b;
    EXPECT_TRUE(b.IsEmpty());
    // An unset name gives the fallback passed in; a colour asked for without one is white.
    EXPECT_FLOAT_EQ(b.GetFloat("_Progress", 0.25f), 0.25f);
    EXPECT_EQ(b.GetColor("_Color"), Color::White());

    b.SetFloat("_Progress", 0.75f);
    b.SetColor("_LightTint", {0.1f, 0.2f, 0.3f, 0.4f});
    b.SetVector("_ClipRect", {1, 2, 3, 4});
    auto texture = Texture::Create(2, 2);
    b.SetTexture("_TextureSample0", texture);
    EXPECT_FLOAT_EQ(b.GetFloat("_Progress"), 0.75f);
    EXPECT_EQ(b.GetColor("_LightTint"), Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(b.GetVector("_ClipRect"), Vec4(1, 2, 3, 4));
    EXPECT_EQ(b.GetTexture("_TextureSample0"), texture);
    // A name holds one value: setting another kind replaces it.
    b.SetFloat("_TextureSample0", 1);
    EXPECT_EQ(b.GetTexture("_TextureSample0"), nullptr);
    EXPECT_FLOAT_EQ(b.GetFloat("_TextureSample0"), 1);
}

TEST(PropertyBlockTest, TextureOffsetAndScaleShareTheStVector) {
    MaterialPropertyBlock b;
    EXPECT_EQ(b.GetTextureScale("_MainTex"), Vec2(1, 1));
    b.SetTextureOffset("_MainTex", {0.5f, 0});
    b.SetTextureScale("_MainTex", {4, 1});
    // One vector holds both: scale in x and y, offset in z and w. Each setter must keep the
    // other's half, so the offset set first survives, and an unset scale counts as (1, 1).
    EXPECT_EQ(b.GetVector("_MainTex_ST"), Vec4(4, 1, 0.5f, 0));
    EXPECT_EQ(b.GetTextureOffset("_MainTex"), Vec2(0.5f, 0));
}

TEST(PropertyBlockTest, RendererBlocksAreCopiesAndMaterialsStayUntouched) {
    HeadlessRunner runner;
    Scene* scene = Engine::Instance().Scenes().CreateScene("Blocks");
    auto* a = scene->CreateObject("A")->AddComponent<SpriteRenderer>();
    auto* b = scene->CreateObject("B")->AddComponent<SpriteRenderer>();
    EXPECT_EQ(&a->GetMaterial(), &b->GetMaterial()); // the shared default

    MaterialPropertyBlock block;
    a->GetPropertyBlock(block);
    block.SetFloat("_MinMaskValue", 1);
    EXPECT_FALSE(a->HasPropertyBlock()); // not yet written back
    a->SetPropertyBlock(block);
    // Changed after the block was handed over, so the renderer must still answer 1.
    block.SetFloat("_MinMaskValue", 0.5f);
    MaterialPropertyBlock read;
    a->GetPropertyBlock(read);
    EXPECT_FLOAT_EQ(read.GetFloat("_MinMaskValue"), 1);
    EXPECT_FALSE(b->HasPropertyBlock());
    EXPECT_FALSE(a->GetMaterial().Properties().HasProperty("_MinMaskValue"));

    // An unknown shader still gives a usable material, so a wrong name does not leave the caller
    // with null.
    auto own = Material::Create("No/Such/Shader"); // logged, falls back
    EXPECT_EQ(own->ShaderName(), "Sprites/Default");
}

TEST(PropertyBlockTest, IntsAndVectorArraysKeepTheirValuesAndStorage) {
    MaterialPropertyBlock b;
    // 16777217 is 2^24 + 1, and the nearest float is 16777216. Reading it back exactly shows that
    // the integer is not stored as a float.
    b.SetInt("_ParticlesCount", 16777217); // past what a float holds exactly
    EXPECT_EQ(b.GetInt("_ParticlesCount"), 16777217);
    EXPECT_FLOAT_EQ(b.GetFloat("_ParticlesCount"), 16777217.0f);
    EXPECT_EQ(b.GetInt("_Missing", -1), -1);

    std::vector<Vec4> points(64, Vec4(1, 2, 3, 4));
    b.SetVectorArray("_Points", points);
    // Taken before the shorter array is set; the same address afterwards means that the 10 vectors
    // went into the room made for 64.
    const Vec4* storage = b.GetVectorArray("_Points").data();
    points.resize(10);
    b.SetVectorArray("_Points", points); // shrinking reuses the storage: no allocation per frame
    EXPECT_EQ(b.GetVectorArray("_Points").size(), 10u);
    EXPECT_EQ(b.GetVectorArray("_Points").data(), storage);
    EXPECT_TRUE(b.GetVectorArray("_Absent").empty());
    EXPECT_EQ(b.GetVector("_Points", {9, 9, 9, 9}), Vec4(9, 9, 9, 9)); // an array is no single vector
}
