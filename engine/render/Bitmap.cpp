/*
 * Converts between PNG data and a tightly packed RGBA8 array through libpng's simplified API, and
 * reads single pixels as float colours. Decoding works from memory while saving writes straight to
 * a path; both report failure by returning false with a message.
 */
#include "engine/render/Bitmap.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <png.h>

namespace rb {

Color Bitmap::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
    // Four bytes per pixel, row by row: in an image 4 wide, pixel (1, 2) starts at (2 * 4 + 1) * 4
    // = byte 36. The cast makes the product size_t, not int.
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool Bitmap::DecodePng(const std::vector<uint8_t>& bytes, const std::string& source, Bitmap& out,
                       std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = source + ": not a PNG image (" + image.message + ")";
        return false;
    }
    // Set after the header is read, this asks libpng to convert whatever the file holds to RGBA8.
    // At the largest accepted size the pixels take 16384 * 16384 * 4 bytes, 1 GiB.
    image.format = PNG_FORMAT_RGBA;
    // Refuse absurd sizes before allocating: a corrupt header must not exhaust memory.
    if (image.width == 0 || image.height == 0 || image.width > 16384 || image.height > 16384) {
        png_image_free(&image);
        error = source + ": unsupported PNG size " + std::to_string(image.width) + "x" +
                std::to_string(image.height);
        return false;
    }
    // Decoding goes into a local, so out keeps its old contents on every failure.
    Bitmap result;
    result.width = static_cast<int>(image.width);
    result.height = static_cast<int>(image.height);
    result.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, result.rgba.data(), 0, nullptr)) {
        error = source + ": corrupt PNG (" + image.message + ")";
        png_image_free(&image);
        return false;
    }
    out = std::move(result);
    return true;
}

bool Bitmap::SavePng(const std::string& path, std::string& error) const {
    // libpng reads width * height * 4 bytes from the array, so its size must match exactly.
    if (IsEmpty() || rgba.size() != static_cast<size_t>(width) * height * 4) {
        error = "cannot save an empty image to " + path;
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr)) {
        error = "cannot write " + path + ": " + image.message;
        return false;
    }
    return true;
}

} // namespace rb
