/*
 * Checks the byte form of a fluid shape and its use by a live world. One small shape is written,
 * read back, and then damaged in different ways to see that Read refuses it with a fitting
 * message. The layout is a 16-byte header, 8 bytes per particle, then an optional 4-byte link
 * count with 20 bytes per link. The last test goes through Fluid instead, from Serialize in one
 * world to Deserialize in another.
 */
#include "fluid/FluidShapeFile.h"

#include "tests/fluid/FluidWorldFixture.h"

#include <bit>
#include <cstring>
#include <string>
#include <vector>

using namespace rb;
using rb::testing::FluidWorldFixture;

namespace {

// The tests below rely on the offsets this shape gives: the particle count at 12, particles from
// 16, the link count at 32, the link from 36, and 56 bytes in total. Adding a particle or link
// here shifts them.
FluidShapeFile TwoParticlesOneLink() {
    FluidShapeFile shape;
    shape.capacity = 16;
    shape.h = 3;
    shape.restDensity = 2;
    shape.positions = {{0, 0}, {2, 0}};
    shape.hasLinks = true;
    shape.links = {{0.5f, {0, 0}, {2, 0}}};
    return shape;
}

// Overwrites four bytes in place, lowest first; the caller must keep at + 4 within the buffer.
// Going through an unsigned value makes -1 come out as four 0xFF bytes.
void PutI32(std::vector<uint8_t>& bytes, size_t at, int32_t v) {
    uint32_t u = std::bit_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        bytes[at + size_t(i)] = uint8_t(u >> (8 * i));
}

TEST(FluidShapeFileTest, WritesLittleEndianAndReadsItBack) {
    std::vector<uint8_t> bytes = TwoParticlesOneLink().Write();
    ASSERT_EQ(bytes.size(), 16u + 2 * 8 + 4 + 20);
    EXPECT_EQ(bytes[0], 16);
    EXPECT_EQ(bytes[12], 2); // particle count
    FluidShapeFile back;
    std::string error;
    ASSERT_TRUE(FluidShapeFile::Read(bytes, back, error)) << error;
    EXPECT_EQ(back.capacity, 16);
    EXPECT_EQ(back.h, 3);
    EXPECT_EQ(back.restDensity, 2);
    EXPECT_EQ(back.positions, (std::vector<Vec2>{{0, 0}, {2, 0}}));
    ASSERT_TRUE(back.hasLinks);
    ASSERT_EQ(back.links.size(), 1u);
    EXPECT_EQ(back.links[0].b, (Vec2{2, 0}));

    // The link section is optional.
    bytes.resize(32);
    // The cut at 32 falls right after the second particle. `back` still holds the link from the
    // first read, so this also shows that Read resets hasLinks.
    ASSERT_TRUE(FluidShapeFile::Read(bytes, back, error)) << error;
    EXPECT_FALSE(back.hasLinks);
    EXPECT_EQ(back.positions.size(), 2u);
}

TEST(FluidShapeFileTest, RefusesFilesWhoseCountsDisagreeWithTheirBytes) {
    const std::vector<uint8_t> good = TwoParticlesOneLink().Write();
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    auto edited = [&](size_t at, int32_t v) {
        std::vector<uint8_t> b = good;
        PutI32(b, at, v);
        return b;
    };
    auto cut = [&](size_t size) { return std::vector<uint8_t>(good.begin(), good.begin() + long(size)); };
    auto grown = [&](size_t extra) {
        std::vector<uint8_t> b = good;
        b.resize(b.size() + extra);
        return b;
    };
    // The expected figures follow from the layout: cut(28) leaves 28 - 16 = 12 particle bytes, and
    // a cut of one byte leaves 55 - 36 = 19 link bytes. The large counts would overflow a 32-bit
    // size, as 2^28 * 8 is 2^31. An integer 0 at offset 4 is also 0.0f, hence the refused h.
    const Case cases[] = {
        {"empty", {}, "header"},
        {"header cut", cut(15), "header"},
        {"particles cut", cut(28), "2 particles need 16 bytes, 12 present"},
        {"particle count past the file", edited(12, 1 << 28), "particles need"},
        {"huge particle count", edited(12, INT32_MAX), "particles need"},
        {"negative particle count", edited(12, -1), "negative"},
        {"stray bytes before the link count", cut(34), "stray bytes"},
        {"links cut", cut(good.size() - 1), "1 links need 20 bytes, 19 present"},
        {"link count past the file", edited(32, 1000), "links need"},
        {"negative link count", edited(32, -5), "negative"},
        {"bytes past the last link", grown(3), "3 bytes past the last link"},
        {"zero capacity", edited(0, 0), "capacity"},
        {"zero h", edited(4, 0), "h 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FluidShapeFile out;
        std::string error;
        EXPECT_FALSE(FluidShapeFile::Read(c.bytes, out, error));
        // Matching the message as well as the failure keeps a case from passing because the file
        // was refused for another reason.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

class FluidShapeWorldTest : public FluidWorldFixture {};

TEST_F(FluidShapeWorldTest, ASerializedShapeLoadsAtAnotherPlaceWithTheFileParameters) {
    Fluid& source = MakeFluid(QuietParameters(8), "Source");
    source.AddParticle({10, 10}, {0, 0}, 0, false);
    source.AddParticle({12, 10}, {0, 0}, 0, false);
    // Positions are stored relative to the given point: (12, 10) - (10, 10) = (2, 0). Loading at
    // (-5, 1) then puts that particle at (-3, 1).
    FluidShapeFile shape = source.Serialize({10, 10});
    EXPECT_EQ(shape.positions, (std::vector<Vec2>{{0, 0}, {2, 0}}));

    shape.h = 3;
    shape.capacity = 100; // larger than the arrays: adds nothing beyond them
    Fluid& target = MakeFluid(QuietParameters(8), "Target");
    target.Deserialize(shape, {-5, 1});
    EXPECT_EQ(target.simulationPars.h, 3);
    EXPECT_EQ(target.simulationPars.capacity, 100);
    // The capacity parameter becomes 100 while the arrays keep 8 slots, so loops over particles
    // must be bounded by ParticleSlots and not by the parameter.
    EXPECT_EQ(target.ParticleSlots(), 8);
    ASSERT_EQ(target.particlesCount, 2);
    EXPECT_EQ(Pos(target, 1), (Vec2{-3, 1}));
    // The file's h (3) pairs them; the scene's (1) would not.
    target.RememberCurrentFluidShape();
    EXPECT_EQ(target.springsCount, 1);
}

} // namespace
