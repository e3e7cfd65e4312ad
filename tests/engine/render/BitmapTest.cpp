/*
 * Writes a small image as PNG, decodes it back unchanged, then hands the decoder broken bytes and
 * the encoder an empty image.
 */
#include "engine/render/Bitmap.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace rb;

TEST(BitmapTest, PngRoundTripsAndCorruptFilesAreRefused) {
    Bitmap image;
    image.width = 3;
    image.height = 2;
    // The third pixel has blue 255 under alpha 0, so an encoder that premultiplied colours would
    // fail the comparison below.
    image.rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const std::string path = (std::filesystem::temp_directory_path() / "riddlebox_bitmap_test.png").string();
    std::string error;
    ASSERT_TRUE(image.SavePng(path, error)) << error;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    Bitmap back;
    ASSERT_TRUE(Bitmap::DecodePng(bytes, path, back, error)) << error;
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.rgba, image.rgba);
    std::filesystem::remove(path);

    // Half the file still starts as a valid PNG, so it must be refused for its missing data.
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
    EXPECT_FALSE(Bitmap::DecodePng(cut, "cut.png", back, error));
    EXPECT_NE(error.find("cut.png"), std::string::npos) << error;
    EXPECT_FALSE(Bitmap::DecodePng({'n', 'o', 'p', 'e'}, "text.png", back, error));
    EXPECT_EQ(back.width, 3); // untouched on failure
    EXPECT_FALSE(Bitmap{}.SavePng(path, error));
}
