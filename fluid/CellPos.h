#pragma once

namespace rb {

// A cell of the fluid checkpoints' grid.
struct CellPos {
    int x = 0;
    int y = 0;
};

} // namespace rb
