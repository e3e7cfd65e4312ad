#pragma once

#include "engine/ui/UiTexture.h"
#include "engine/ui/UiVertex.h"

#include <cstdint>
#include <vector>

namespace rb {

// A run of triangles with one texture.
struct UiDrawBatch {
    UiTexture texture;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

// Everything one canvas draws this frame, in draw order, positions in screen pixels, already clipped
// to the masks. Colours are not premultiplied; draw with ordinary alpha blending, no depth test.
struct UiDrawList {
    int sortOrder = 0;
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiDrawBatch> batches;
};

} // namespace rb
