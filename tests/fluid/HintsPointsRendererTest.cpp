/*
 * Hands points to the hint renderer and counts the dots in its mesh. A step draws the list and
 * empties it, after which the mesh keeps those dots until new points or an event replace them. The
 * two events wipe the mesh at once, with no step needed. Instance gives the renderer while it
 * lives.
 */
#include "fluid/HintsPointsRenderer.h"

#include "core/Game.h"
#include "core/LevelInfo.h"
#include "engine/render/MeshRenderer.h"
#include "fluid/QuadsMesh.h"
#include "fluid/Skin.h"
#include "tests/fluid/FluidWorldFixture.h"

using namespace rb;
using rb::testing::FluidWorldFixture;

namespace {

class HintsPointsRendererTest : public FluidWorldFixture {
protected:
    HintsPointsRenderer& MakeRenderer() {
        Object* dots = scene->CreateObject("Dots");
        dots->AddComponent<MeshRenderer>();
        auto* renderer = dots->AddComponent<HintsPointsRenderer>();
        // Set before the first step, so the renderer never runs a frame without a skin.
        renderer->skin = std::make_shared<Skin>();
        runner.Step();
        return *renderer;
    }
    static int DotsShown(const HintsPointsRenderer& r) {
        const std::vector<Vec3>& v = r.GetComponent<MeshRenderer>()->mesh->Positions();
        int shown = 0;
        // An undrawn quad has its corners at the origin. Two opposite corners are looked at,
        // because a dot near the origin may have one of them exactly there.
        for (size_t k = 0; k < v.size(); k += 4)
            shown += v[k].x != 0 || v[k].y != 0 || v[k + 2].x != 0 || v[k + 2].y != 0;
        return shown;
    }
};

TEST_F(HintsPointsRendererTest, DotsStayUntilTheHintsEndOrALevelLoads) {
    EXPECT_EQ(HintsPointsRenderer::Instance(), nullptr);
    HintsPointsRenderer& renderer = MakeRenderer();
    ASSERT_EQ(HintsPointsRenderer::Instance(), &renderer);
    EXPECT_EQ(renderer.GetQuadsMesh()->Capacity(), HintsPointsRenderer::kCapacity);
    renderer.points = {{10, 10, 0}, {20, 10, 0}, {30, 10, 0}};
    runner.Step();
    EXPECT_EQ(DotsShown(renderer), 3);
    EXPECT_TRUE(renderer.points.empty()) << "the list is emptied once drawn";
    runner.Step(3);
    EXPECT_EQ(DotsShown(renderer), 3) << "a frame without points keeps the last dots";

    Game::HideHints.Raise();
    EXPECT_EQ(DotsShown(renderer), 0);

    renderer.points = {{10, 10, 0}};
    runner.Step();
    EXPECT_EQ(DotsShown(renderer), 1);
    renderer.points.push_back({1, 1, 0}); // added, then the level changes before they are drawn
    LevelInfo level;
    Game::AfterNewLevelLoaded.Raise(level);
    EXPECT_EQ(DotsShown(renderer), 0);
    EXPECT_TRUE(renderer.points.empty());

    // More points than the mesh has quads; the surplus is dropped. The x values start at 1, so no
    // dot is centred on the origin.
    for (int i = 0; i < 2500; ++i)
        renderer.points.push_back({float(i + 1), 1, 0});
    runner.Step();
    EXPECT_EQ(DotsShown(renderer), HintsPointsRenderer::kCapacity);

    Object::Destroy(&renderer.GetObject());
    runner.Step();
    EXPECT_EQ(HintsPointsRenderer::Instance(), nullptr);
}

} // namespace
