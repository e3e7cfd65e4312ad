/*
 * Fills atlases with solid bitmaps and checks that they are packed without overlap, that growth
 * keeps them readable at the cell first returned, and that Add refuses once the size limit is
 * reached.
 */
#include "engine/text/GlyphAtlas.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace rb {
namespace {

// Remembers where a bitmap went and the one value that fills it, so its pixels can be checked
// later without keeping the bitmap.
struct Placed {
    GlyphAtlas::Cell cell;
    int width, height;
    std::uint8_t value;
};

// Every bitmap reads back intact wherever it was put, after all the adds and growth.
void ExpectIntact(const GlyphAtlas& atlas, const std::vector<Placed>& placed) {
    for (const Placed& p : placed) {
        ASSERT_LE(p.cell.x + p.width, atlas.Width());
        ASSERT_LE(p.cell.y + p.height, atlas.Height());
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                // Pixels are stored row by row, so a row step is the atlas width at the time of
                // reading, not the width when the bitmap was added.
                ASSERT_EQ(atlas.Pixels()[(p.cell.y + y) * atlas.Width() + p.cell.x + x], p.value)
                    << "bitmap " << int(p.value) << " overwritten at " << x << "," << y;
            }
        }
    }
}

TEST(GlyphAtlas, BitmapsNeverOverlapAndSurviveGrowth) {
    GlyphAtlas atlas(16, 256);
    std::vector<Placed> placed;
    const std::uint64_t sizeVersion = atlas.SizeVersion();
    for (int i = 0; i < 120; ++i) {
        // Widths run from 3 to 13 and heights from 4 to 16 in different cycles, so the shapes
        // vary: i = 5 gives 8 by 13.
        const int width = 3 + i % 11;
        const int height = 4 + (i * 7) % 13;
        // Values run from 1 to 120, so no two bitmaps share one and none looks like empty space.
        const std::uint8_t value = static_cast<std::uint8_t>(i + 1);
        // A pitch wider than the bitmap, as FreeType may give.
        std::vector<std::uint8_t> bitmap(static_cast<std::size_t>(width + 3) * height, value);
        Placed p{{}, width, height, value};
        const std::uint64_t version = atlas.Version();
        // Copying whole source rows would spill the three padding columns into a neighbour, which
        // the final check would notice.
        ASSERT_TRUE(atlas.Add(bitmap.data(), width, height, width + 3, p.cell));
        EXPECT_NE(atlas.Version(), version);
        placed.push_back(p);
    }
    EXPECT_NE(atlas.SizeVersion(), sizeVersion);
    EXPECT_GT(atlas.Width() * atlas.Height(), 16 * 16);
    ASSERT_EQ(atlas.Pixels().size(), static_cast<std::size_t>(atlas.Width()) * atlas.Height());
    ExpectIntact(atlas, placed);
}

TEST(GlyphAtlas, RefusesWhatDoesNotFitAtItsLargestSize) {
    GlyphAtlas atlas(16, 32);
    std::vector<std::uint8_t> big(40 * 40, 9);
    GlyphAtlas::Cell cell;
    EXPECT_FALSE(atlas.Add(big.data(), 40, 40, 40, cell));
    EXPECT_LE(atlas.Width(), 32);

    std::vector<std::uint8_t> small(10 * 10, 5);
    int added = 0;
    // At most nine such bitmaps fit in 32 by 32, so the loop ends only if Add refuses when full.
    while (atlas.Add(small.data(), 10, 10, 10, cell))
        ++added;
    EXPECT_EQ(atlas.Width(), 32);
    EXPECT_EQ(atlas.Height(), 32);
    EXPECT_GT(added, 0);
}

} // namespace
} // namespace rb
