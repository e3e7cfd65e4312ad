#include "fluid/FluidSpritesRenderer.h"

#include "engine/render/MeshRenderer.h"
#include "tests/fluid/FluidWorldFixture.h"

using namespace rb;
using rb::testing::FluidWorldFixture;

namespace {

class FluidSpritesRendererTest : public FluidWorldFixture {};

TEST_F(FluidSpritesRendererTest, ASquarePerLiveParticleInThePalettesColours) {
    Fluid& fluid = MakeFluid(QuietParameters(4));
    fluid.AddParticle({10, 20}, {0, 0}, 0, false);
    fluid.AddParticle({-10, 0}, {0, 0}, 0, false);
    fluid.AddParticle({30, 0}, {0, 0}, 0, false);
    Object* look = scene->CreateObject("Look");
    look->AddComponent<MeshRenderer>();
    auto* sprites = look->AddComponent<FluidSpritesRenderer>();
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    sprites->colors = {red, blue};
    runner.Step();
    const Mesh& mesh = *look->GetComponent<MeshRenderer>()->mesh;
    ASSERT_EQ(mesh.Positions().size(), 16u);
    Vec3 centre = (mesh.Positions()[0] + mesh.Positions()[2]) * 0.5f;
    EXPECT_NEAR(centre.x, fluid.particles()[0].pos.x, 1e-4f);
    EXPECT_NEAR(mesh.Positions()[2].x - mesh.Positions()[0].x, 2 * FluidSpritesRenderer::kParticleRadius,
                1e-4f);
    EXPECT_EQ(mesh.Colors()[4], blue);
    EXPECT_EQ(mesh.Colors()[8], red);
    for (int v = 12; v < 16; ++v)
        EXPECT_EQ(mesh.Positions()[size_t(v)], mesh.Positions()[12]) << "the empty slot draws nothing";
}

} // namespace
