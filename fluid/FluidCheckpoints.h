#pragma once

#include "engine/math/Vec2.h"
#include "fluid/CellPos.h"

#include <array>
#include <unordered_map>

namespace rb {

class Transform;

// Coverage by fluid: points on a grid of square cells, at most one per cell, that the particles of
// every enabled fluid erase as they pass (each particle the 3 by 3 block of cells around it). The
// points are kept in the unrotated frame of the object they were laid out on, or in world space.
class FluidCheckpoints {
public:
    // A cell size below 1 would divide by zero; it is taken as 1.
    explicit FluidCheckpoints(int cellSize);

    // Counts every call; the point is kept only when its cell holds none yet.
    void AddCheckPoint(Vec2 p);
    // Erases what the live particles (frozen ones too) of every enabled fluid cover. With a
    // transform, particles are first turned about its position by minus its z angle.
    void UpdateCheckPoints(const Transform* t);
    // 0 with nothing added, 1 once every kept point is erased, else 1 - remaining / added.
    float Progress() const;
    // Progress x 100 to the nearest integer, halves to the even neighbour.
    int ProgressInPercents() const;
    // Appends the remaining points, turned back about the transform's position by its z angle, to
    // the hint-dot renderer's list; nothing without a renderer.
    void DrawHintPoints(const Transform* t) const;

    // x and y rounded (halves to even), then divided by the cell size truncating toward zero.
    CellPos GetCellPos(Vec2 p) const;
    // y + x * 10000000 + 1000, wrapping in 32 bits.
    static int GetCellIndex(CellPos c) { return GetCellIndex(c.x, c.y); }
    static int GetCellIndex(int x, int y);

    int CheckPointsCount() const { return _checkPointsCount; }
    int RemainingCount() const { return static_cast<int>(_grid2.size()); }

private:
    void EraseAround(Vec2 p);

    int _cellSize;
    static constexpr std::array<CellPos, 9> _cellIndicesToCheckForParticle{
        {{0, 0}, {0, -1}, {0, 1}, {1, 0}, {-1, 0}, {1, 1}, {-1, 1}, {-1, -1}, {1, -1}}};
    std::unordered_map<int, Vec2> _grid2;
    int _checkPointsCount = 0;
};

} // namespace rb
