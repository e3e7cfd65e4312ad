/*
 * Compares the world pose that transforms cache with one multiplied out again from local values up
 * the parent chain. The fixture builds Root > Middle > Leaf and a separate Other; each test reads
 * the leaf first, so that a cached value exists, then moves, turns, scales or reparents something
 * and reads the leaf again. A change that failed to reach the cached values below it would show as
 * a mismatch.
 */
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

using namespace rb;

namespace {

// World values worked out from scratch through the chain, to check the cached ones against.
Mat4 ChainMatrix(const Object& o) {
    const Transform& t = o.GetTransform();
    Mat4 local = Mat4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
    // The parent's matrix stands on the left, so a point goes through the local transform first
    // and the ancestors' after it.
    return o.Parent() ? ChainMatrix(*o.Parent()) * local : local;
}

void ExpectWorldMatches(const Object& o) {
    const Mat4 expected = ChainMatrix(o);
    const Mat4 cached = o.GetTransform().LocalToWorldMatrix();
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(cached.m[i], expected.m[i], 1e-4f) << o.Name() << " element " << i;
    const Vec3 p = o.GetTransform().Position();
    EXPECT_NEAR(p.x, expected.At(0, 3), 1e-4f);
    EXPECT_NEAR(p.y, expected.At(1, 3), 1e-4f);
    EXPECT_NEAR(p.z, expected.At(2, 3), 1e-4f);
}

class TransformCacheTest : public ::testing::Test {
protected:
    // Members are initialised from top to bottom: the runner comes before the engine is asked for
    // a scene, and each parent before its child.
    HeadlessRunner runner;
    Scene* scene = Engine::Instance().Scenes().CreateScene("Transforms");
    Object* root = scene->CreateObject("Root");
    Object* middle = root->CreateChild("Middle");
    Object* leaf = middle->CreateChild("Leaf");
    Object* other = scene->CreateObject("Other");

    void SetUp() override {
        root->GetTransform().SetLocalPosition({10, 0, 0});
        middle->GetTransform().SetLocalEulerAngles({0, 0, 90});
        middle->GetTransform().SetLocalScale({2, 2, 1});
        leaf->GetTransform().SetLocalPosition({1, 0, 0});
        other->GetTransform().SetLocalPosition({0, -5, 0});
        other->GetTransform().SetLocalRotation(Quat::Euler({0, 0, 30}));
    }
};

TEST_F(TransformCacheTest, WorldValuesFollowEveryChangeAboveAndBelow) {
    ExpectWorldMatches(*leaf);
    const Vec3 before = leaf->GetTransform().Position();
    // Leaf's (1, 0, 0) is doubled to (2, 0, 0), turned 90 degrees to (0, 2, 0), then shifted by
    // Root's 10 to (10, 2, 0).
    EXPECT_NEAR(before.x, 10, 1e-4f);
    EXPECT_NEAR(before.y, 2, 1e-4f);

    root->GetTransform().SetPosition({0, 3, 0});
    ExpectWorldMatches(*leaf);
    middle->GetTransform().Rotate({0, 0, 45});
    ExpectWorldMatches(*leaf);
    // 90 degrees from SetUp plus the 45 just added.
    EXPECT_NEAR(leaf->GetTransform().Rotation().EulerAngles().z, 135, 1e-3f);
    middle->GetTransform().SetLocalScale({3, 1, 1});
    EXPECT_NEAR(leaf->GetTransform().LossyScale().x, 3, 1e-5f);
    ExpectWorldMatches(*leaf);
    leaf->GetTransform().SetPosition({4, 4, 0});
    ExpectWorldMatches(*leaf);
    const Vec3 back = leaf->GetTransform().InverseTransformPoint({4, 4, 0});
    EXPECT_NEAR(back.Length(), 0, 1e-4f);
}

TEST_F(TransformCacheTest, ReparentingMovesTheCachedWorldPose) {
    ExpectWorldMatches(*leaf);
    middle->SetParent(other, false);
    ExpectWorldMatches(*leaf);
    // With no parent, ChainMatrix ends at Middle, so nothing of Other may remain in the leaf's
    // pose.
    middle->SetParent(nullptr, false);
    ExpectWorldMatches(*leaf);
    leaf->SetParent(other, true);
    ExpectWorldMatches(*leaf);
}

TEST_F(TransformCacheTest, WorldVersionChangesOnlyWithTheWorldPose) {
    const uint64_t first = leaf->GetTransform().WorldVersion();
    EXPECT_EQ(leaf->GetTransform().WorldVersion(), first);
    other->GetTransform().SetLocalPosition({1, 1, 1}); // not above the leaf
    EXPECT_EQ(leaf->GetTransform().WorldVersion(), first);

    root->GetTransform().SetLocalPosition({0, 0, 0});
    const uint64_t afterRoot = leaf->GetTransform().WorldVersion();
    EXPECT_NE(afterRoot, first);
    middle->SetParent(other, false);
    EXPECT_NE(leaf->GetTransform().WorldVersion(), afterRoot);
}

} // namespace
