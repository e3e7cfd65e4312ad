#pragma once

#include <cstdint>
#include <vector>

namespace rb {

// Single-channel coverage texture on the CPU that glyph bitmaps are packed into, shelf by shelf.
// It grows (doubling one side at a time) up to a largest size and never moves a glyph once placed.
// The renderer keeps the Version() it uploaded and uploads again when it differs.
class GlyphAtlas {
public:
    struct Cell {
        int x = 0, y = 0; // top-left texel of the bitmap
    };

    explicit GlyphAtlas(int initialSize = 256, int maxSize = 4096);

    int Width() const { return width; }
    int Height() const { return height; }
    // Width() * Height() bytes, row by row; row 0 is at v = 0.
    const std::vector<std::uint8_t>& Pixels() const { return pixels; }
    // Changes whenever the pixels or the size change.
    std::uint64_t Version() const { return version; }
    // Changes when the atlas grows: UVs normalised against an older size are then wrong.
    std::uint64_t SizeVersion() const { return sizeVersion; }

    // Copies a width x height bitmap (rows `pitch` bytes apart) into a free cell, with one empty texel
    // around it so filtering never bleeds between glyphs. False when it does not fit even at the
    // largest size.
    bool Add(const std::uint8_t* bitmap, int bitmapWidth, int bitmapHeight, int pitch, Cell& cell);

private:
    struct Shelf {
        int y = 0, height = 0, usedWidth = 0;
    };

    bool FindCell(int cellWidth, int cellHeight, Cell& cell);
    bool Grow();

    int width;
    int height;
    int maxSize;
    std::vector<std::uint8_t> pixels;
    std::vector<Shelf> shelves;
    std::uint64_t version = 1;
    std::uint64_t sizeVersion = 1;
};

} // namespace rb
