/*
 * Packs glyph bitmaps into one byte texture divided into horizontal shelves. Adding a bitmap looks
 * for a shelf with room, else opens one below the last, else grows the texture and looks again
 * until the size limit is reached. Growth keeps texel positions but changes the size they are
 * divided by for UVs, hence the separate counter for it.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace rb {

namespace {
constexpr int kPadding = 1;
} // namespace

// height and pixels read width, so the members must stay declared in this order. A limit below the
// starting size is raised to it.
GlyphAtlas::GlyphAtlas(int initialSize, int maxSize)
    : width(std::max(initialSize, 16)), height(width), maxSize(std::max(maxSize, width)),
      pixels(static_cast<std::size_t>(width) * height, 0) {}

bool GlyphAtlas::Add(const std::uint8_t* bitmap, int bitmapWidth, int bitmapHeight, int pitch, Cell& cell) {
    if (bitmapWidth <= 0 || bitmapHeight <= 0) return false;
    const int cellWidth = bitmapWidth + 2 * kPadding;
    const int cellHeight = bitmapHeight + 2 * kPadding;
    while (!FindCell(cellWidth, cellHeight, cell)) {
        if (!Grow()) return false;
    }
    for (int row = 0; row < bitmapHeight; ++row) {
        // The stride is read after the search, since growing may have changed width.
        std::memcpy(&pixels[static_cast<std::size_t>(cell.y + row) * width + cell.x],
                    bitmap + static_cast<std::ptrdiff_t>(row) * pitch, bitmapWidth);
    }
    ++version;
    return true;
}

bool GlyphAtlas::FindCell(int cellWidth, int cellHeight, Cell& cell) {
    if (cellWidth > width) return false;
    // The fitting shelf with the least height to spare, else a new shelf below the last.
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves) {
        if (shelf.height >= cellHeight && width - shelf.usedWidth >= cellWidth &&
            (!best || shelf.height < best->height)) {
            best = &shelf;
        }
    }
    if (!best) {
        const int top = shelves.empty() ? 0 : shelves.back().y + shelves.back().height;
        if (height - top < cellHeight) return false;
        best = &shelves.emplace_back(Shelf{top, cellHeight, 0});
    }
    // The padding lies inside the cell: a first 10x12 bitmap takes a 12x14 cell and starts at (1,
    // 1), and the next one on that shelf starts at x = 13.
    cell = {best->usedWidth + kPadding, best->y + kPadding};
    best->usedWidth += cellWidth;
    return true;
}

bool GlyphAtlas::Grow() {
    // From 256x256 with a limit of 1024 the steps are 512x256, 512x512, 1024x512 and 1024x1024.
    if (width >= maxSize && height >= maxSize) return false;
    // Width first: wider shelves take more glyphs without changing any row.
    const int newWidth = width <= height && width < maxSize ? std::min(width * 2, maxSize) : width;
    const int newHeight = newWidth == width ? std::min(height * 2, maxSize) : height;
    std::vector<std::uint8_t> grown(static_cast<std::size_t>(newWidth) * newHeight, 0);
    // Copied row by row because the stride may differ between the two buffers.
    for (int row = 0; row < height; ++row) {
        std::memcpy(&grown[static_cast<std::size_t>(row) * newWidth],
                    &pixels[static_cast<std::size_t>(row) * width], width);
    }
    pixels = std::move(grown);
    width = newWidth;
    height = newHeight;
    ++version;
    ++sizeVersion;
    return true;
}

} // namespace rb
