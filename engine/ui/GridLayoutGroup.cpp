/*
 * Places children in equal cells measured from the top left of the rectangle. GridSize settles the
 * column and row counts, which PreferredSize turns into a size and ArrangeChildren into positions.
 * The block of used cells is aligned as a whole, then each child index becomes a cell. Under
 * Flexible the counts follow the current width, so the preferred height is only right once that
 * width is set.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace rb {

namespace {
// Rounds up for a non-negative a and a positive b: 7 children in 3 columns give (7 + 2) / 3 = 3
// rows.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }
} // namespace

void GridLayoutGroup::GridSize(int childCount, int& columns, int& rows) const {
    int count = std::max(1, constraintCount);
    // Both counts are raised to at least 1, so no division below can be by zero and the results
    // are at least 1.
    int n = std::max(1, childCount);
    switch (constraint) {
    case Constraint::FixedColumnCount:
        columns = count;
        rows = CeilDiv(n, columns);
        return;
    case Constraint::FixedRowCount:
        rows = count;
        columns = CeilDiv(n, rows);
        return;
    case Constraint::Flexible:
        break;
    }
    const auto* rect = GetComponent<RectTransform>();
    float width = rect ? rect->GetRect().width - padding.Horizontal() : 0;
    float step = cellSize.x + spacing.x;
    // The last column has no spacing after it, so one spacing is added to the width: 320 wide with
    // cells of 100 and spacing 10 gives 330 / 110 = 3 columns. The 0.001 keeps rounding error from
    // dropping a column that fits exactly.
    columns = step > 0 ? std::max(1, static_cast<int>(std::floor((width + spacing.x + 0.001f) / step))) : 1;
    columns = std::min(columns, n);
    rows = CeilDiv(n, columns);
}

Vec2 GridLayoutGroup::PreferredSize() const {
    int n = static_cast<int>(LaidOutChildren().size());
    int columns = 1, rows = 1;
    GridSize(n, columns, rows);
    // GridSize reports at least one cell, so an empty grid is reset here and measures just its
    // padding.
    if (n == 0) columns = rows = 0;
    return {padding.Horizontal() + columns * cellSize.x + std::max(0, columns - 1) * spacing.x,
            padding.Vertical() + rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
}

void GridLayoutGroup::ArrangeChildren() {
    const auto* self = GetComponent<RectTransform>();
    if (!self) return;
    const std::vector<RectTransform*>& children = LaidOutChildren();
    int n = static_cast<int>(children.size());
    if (n == 0) return;
    int columns = 1, rows = 1;
    GridSize(n, columns, rows);
    // The cells actually used along each axis, for alignment.
    int usedColumns = startAxis == Axis::Horizontal ? std::min(columns, n) : CeilDiv(n, rows);
    // These can be smaller than the grid: 4 children filling downwards with 3 fixed columns get 2
    // rows, so they occupy only 2 columns, and those 2 are what gets aligned.
    int usedRows = startAxis == Axis::Horizontal ? CeilDiv(n, columns) : std::min(rows, n);
    Rect area = self->GetRect();
    float blockW = usedColumns * cellSize.x + (usedColumns - 1) * spacing.x;
    float blockH = usedRows * cellSize.y + (usedRows - 1) * spacing.y;
    // The share splits the leftover space; when the block is larger than the area the leftover is
    // negative, and a non-zero share moves the start back past the padding.
    float startX = padding.left + (area.width - padding.Horizontal() - blockW) * AlignmentShareX();
    float startY = padding.top + (area.height - padding.Vertical() - blockH) * AlignmentShareY();
    bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        // Filling rows of 3, child 3 lands in column 0, row 1; starting from the right mirrors it
        // to column 2. Mirroring uses the used counts so the block stays where alignment put it.
        int column = startAxis == Axis::Horizontal ? i % columns : i / rows;
        int row = startAxis == Axis::Horizontal ? i / columns : i % rows;
        if (fromRight) column = usedColumns - 1 - column;
        if (fromBottom) row = usedRows - 1 - row;
        children[i]->PlaceFromTopLeftIn(area, startX + column * (cellSize.x + spacing.x),
                                        startY + row * (cellSize.y + spacing.y), cellSize);
    }
}

} // namespace rb
