#pragma once

#include "engine/math/Color.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rb {

// RGBA8 pixels on the CPU, rows top to bottom as in image files.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    // Pixel (x, y) with y down from the top row.
    Color GetPixel(int x, int y) const;

    // PNG of any colour type, converted to RGBA8. False with a message naming the source.
    static bool DecodePng(const std::vector<uint8_t>& bytes, const std::string& source, Bitmap& out,
                          std::string& error);
    bool SavePng(const std::string& path, std::string& error) const;
};

} // namespace rb
