#pragma once

#include "engine/render/Bitmap.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace rb::testing {

// Compares a rendered frame with a stored PNG. Rasteriser and font versions move a few edge
// pixels; a shape out of place moves many. On a mismatch the frame is saved as
// build/<name>.actual.png to look at, or to take as the new reference.
inline void ExpectMatchesReference(const Bitmap& actual, const std::string& referencePath,
                                   const std::string& name) {
    std::string error;
    const std::string actualPath = "build/" + name + ".actual.png";
    auto saveActual = [&] {
        std::filesystem::create_directories("build");
        actual.SavePng(actualPath, error);
    };
    std::ifstream in(referencePath, std::ios::binary);
    std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    Bitmap reference;
    if (bytes.empty() || !Bitmap::DecodePng(bytes, referencePath, reference, error) ||
        actual.width != reference.width || actual.height != reference.height) {
        saveActual();
        FAIL() << "no usable " << referencePath << "; this frame is in " << actualPath;
    }
    size_t off = 0;
    double total = 0;
    for (size_t i = 0; i < actual.rgba.size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            const int d = std::abs(int(actual.rgba[i + c]) - int(reference.rgba[i + c]));
            worst = std::max(worst, d);
            total += d;
        }
        if (worst > 40) ++off;
    }
    const size_t pixels = actual.rgba.size() / 4;
    const double meanDifference = total / (pixels * 3.0);
    if (off * 200 > pixels || meanDifference > 2.0) saveActual();
    EXPECT_LE(off * 200, pixels) << off << " pixels differ; see " << actualPath;
    EXPECT_LE(meanDifference, 2.0);
}

} // namespace rb::testing
