// The soft blob the fluid's texture renderers splat.
#include "fluid/FluidParticleTexture.h"

#include "engine/render/Texture.h"

#include <gtest/gtest.h>

using namespace rb;

namespace {

TEST(FluidParticleTextureTest, ASoftBlobOfAlphaInsideTheCircle) {
    struct Texel {
        int size;
        float factor;
        int i, j;
        int alpha;
    };
    const Texel cases[] = {
        {8, 0.1f, 4, 4, 20},  // the peak: 0.7978849 * 0.1
        {8, 1.0f, 4, 4, 203}, // the peak without the factor
        {8, 0.1f, 4, 0, 3},   // on the circle: e^-2 of the peak
        {8, 0.1f, 0, 0, 0},   // the corners are outside
        {8, 1.0f, 6, 4, 180}, // s = 0.25
        {16, 0.1f, 8, 8, 20}, // the peak sits at N / 2 whatever the size
    };
    for (const Texel& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.size << " " << c.factor << " (" << c.i << ", " << c.j << ")");
        auto texture = MakeFluidParticleTexture(c.size, c.factor);
        ASSERT_EQ(texture->Width(), c.size);
        EXPECT_EQ(texture->Format(), TextureFormat::R8);
        EXPECT_EQ(texture->Pixels()[size_t(c.j * c.size + c.i)], c.alpha);
    }
    EXPECT_EQ(MakeFluidParticleTexture(0, 0.1f)->Width(), 1) << "a size below one is one texel";
}

} // namespace
