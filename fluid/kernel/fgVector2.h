#pragma once

// Two 32-bit floats, x then y: the vector of every record the kernel shares with its caller.
struct fgVector2 {
    float x;
    float y;
};

static_assert(sizeof(fgVector2) == 8);
