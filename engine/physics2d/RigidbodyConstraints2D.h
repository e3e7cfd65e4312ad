#pragma once

namespace rb {

// Bit flags of the motions a rigid body may not make.
struct RigidbodyConstraints2D {
    static constexpr int None = 0;
    static constexpr int FreezePositionX = 1;
    static constexpr int FreezePositionY = 2;
    static constexpr int FreezeRotation = 4;
    static constexpr int FreezePosition = FreezePositionX | FreezePositionY;
    static constexpr int FreezeAll = FreezePosition | FreezeRotation;
};

} // namespace rb
